#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class AssetBundle;
class TypeRegistry;
}  // namespace platform

class MainNetAgent;

// The character list of the account. It keeps the list it was handed and the selected entry;
// the character models and info cards are built from its bundle's templates.
class UiThanhCong : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiThanhCong::m_scMainNetAgent, "m_scMainNetAgent"); }

    static constexpr const char* STA_AB_UI_LOGIN_THANHCONG = "prefab_ui_login_thanhcong";

    // Replaces the shown list with the first nNum entries (at most 3) of the four lists.
    void AddListNhanVat(int32_t nNum, const std::vector<std::string>& strName, const std::vector<int32_t>& nSeri,
                        const std::vector<int32_t>& nSex, const std::vector<int32_t>& nLevel);
    // A tap on the character model of entry nIndex; an index outside the list selects none.
    void SelectNhanVat(int32_t nIndex);
    // The confirm control: sends the selected character's name to the login server.
    void XacNhanNhanVat();

    // The list's card templates come from their own bundle, open only while the login root
    // is shown.
    void LoadAllABAndGO();
    void UnLoadAllABAndGO();

    int32_t m_nNumNhanVat = 0;
    std::vector<std::string> m_lStrName;
    std::vector<int32_t> m_lNSeri;
    std::vector<int32_t> m_lNSex;
    std::vector<int32_t> m_lNLevel;
    int32_t m_nSelect = -1;
    std::string m_strNameEnter;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    std::shared_ptr<platform::AssetBundle> m_abUiLoginThanhCong;

protected:
    void Create() override;
};
