#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameComponent.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class SceneFile;
class TypeRegistry;
}  // namespace platform

class MainCoreShell;
class MainData;
class MainNetAgent;
class UiLogin;
class UiThanhCong;
class UiThonLang;

// Character creation: the series decides the models offered (metal only the man, water only
// the woman, the others both), a tap on a model picks the sex, the typed name is checked and
// the new character goes to the login server with the village chosen before. The models come
// from the character list's bundle.
class UiNguHanh : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiNguHanh::m_btUiNHKim, "m_btUiNHKim");
        v(&UiNguHanh::m_ipUiNHTen, "m_ipUiNHTen");
        v(&UiNguHanh::m_scMainData, "m_scMainData");
        v(&UiNguHanh::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiNguHanh::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiNguHanh::m_scUiThonLang, "m_scUiThonLang");
        v(&UiNguHanh::m_scUiThanhCong, "m_scUiThanhCong");
        v(&UiNguHanh::m_scUiLogin, "m_scUiLogin");
    }

    // The five series controls: 0 metal, 1 wood, 2 water, 3 fire, 4 earth.
    void SetSeriAndUpdate(int32_t nSeri);
    void UpdateNguHanh();
    // Builds the models of m_nSeri at once; it never waits.
    platform::Routine SCIEUpdateNguHanh();
    void DeleteNguHanh();
    // tfSelect is a model of the screen: it takes "AT", every other model "ST".
    void SelectNhanVat(platform::GameObject* tfSelect, int32_t nSeri, int32_t nSex);
    // The confirm control.
    void TaoNhanVat();

    // The screen's own children, which the model handling never touches.
    static constexpr std::array<std::string_view, 10> FIXED_CHILDREN = {
        "UiNHNen", "UiNHKim",   "UiNHMoc",     "UiNHThuy",  "UiNHHoa",
        "UiNHTho", "UiNHKhung", "UiNHXacNhan", "UiNHHuyBo", "UiNHTen"};

    int32_t m_nSex = 0;
    int32_t m_nSeri = 0;
    platform::Ref<platform::GameObject> m_goUiNHMan;
    platform::Ref<platform::GameObject> m_goUiNHWoman;
    platform::Ref<platform::Button> m_btUiNHKim;
    platform::Ref<platform::InputField> m_ipUiNHTen;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<UiThonLang> m_scUiThonLang;
    platform::Ref<UiThanhCong> m_scUiThanhCong;
    platform::Ref<UiLogin> m_scUiLogin;

protected:
    void Create() override;
    // The first show taps the metal button; as the series is metal already, that builds
    // nothing, so the first models are built here: the metal man, selected.
    void Start() override;

private:
    platform::GameObject* MakeModel(const platform::SceneFile& file, float fX, int32_t nSex);
    void ShowFailure(const char* strPrevChild, const std::string& strMsg);
};
