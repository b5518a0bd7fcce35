#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Asset;
class AssetBundle;
class SceneFile;
class TypeRegistry;
}  // namespace platform

class MainData;
class MainNetAgent;
class UiLogin;
class UiNguHanh;

// The character list: the account's characters (at most three) as models made from the
// character-list bundle, each with a card of its name and level below it. A tap on a model
// selects it, the confirm control sends the selected character's name to the login server,
// the create control opens the village choice. The screen keeps the bundle open while the
// login root is shown; the creation screen makes its models from it too.
class UiThanhCong : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiThanhCong::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiThanhCong::m_scUiLogin, "m_scUiLogin");
        v(&UiThanhCong::m_scMainData, "m_scMainData");
        v(&UiThanhCong::m_scUiNguHanh, "m_scUiNguHanh");
    }

    // The interface root opens the bundle each time it shows the login root and closes it
    // with everything made from it each time it shows another screen.
    void LoadAllABAndGO();
    void UnLoadAllABAndGO();

    // Replaces the shown list with the first nNum characters of the four arrays (at most 3,
    // and no more than the shortest array holds). A count outside 0..3 is kept but refused.
    void AddListNhanVat(int32_t nNum, const std::vector<std::string>& strName, const std::vector<int32_t>& nSeri,
                        const std::vector<int32_t>& nSex, const std::vector<int32_t>& nLevel);
    // Builds the list at once; it never waits.
    platform::Routine SCIEAddListNhanVat(std::vector<std::string> strName, std::vector<int32_t> nSeri,
                                         std::vector<int32_t> nSex, std::vector<int32_t> nLevel);
    void DeleteListNhanVat();
    // tfSelect is a model on the list: it takes "AT", every other model and card "ST".
    void SelectNhanVat(platform::GameObject* tfSelect);
    void UpdateSelectNhanVat();
    // The confirm control.
    void XacNhanNhanVat();
    // The create control.
    void TaoNhanVatMoi();

    // The selected model; none also once DeleteListNhanVat has removed it.
    platform::GameObject* SelectedNhanVat() const;
    // A template of the bundle ready to instantiate; none while the bundle is closed or when
    // it holds no such template.
    static std::shared_ptr<const platform::SceneFile> LoadTemplate(const std::shared_ptr<platform::AssetBundle>& ab,
                                                                   const std::string& strPath);

    int32_t m_nNumNhanVat = 0;
    std::string m_strNameEnter;
    platform::Ref<platform::GameObject> m_obNhanVatSelect;
    std::shared_ptr<platform::AssetBundle> m_abThanhCong;
    std::vector<std::shared_ptr<const platform::Asset>> m_goThanhCong;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<UiLogin> m_scUiLogin;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<UiNguHanh> m_scUiNguHanh;

protected:
    void Create() override;

private:
    static bool IsFixedChild(const platform::GameObject& child);
};
