#pragma once

#include <string>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class TypeRegistry;
}

class MainData;
class UiLogin;
class UiThanhCong;

// The interface root: shows exactly one of its screens at a time, by name, and starts or
// stops the login side's music and character-list assets as the login root comes and goes.
class MainUi : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&MainUi::m_goUiUpdate, "m_goUiUpdate");
        v(&MainUi::m_goUiLogin, "m_goUiLogin");
        v(&MainUi::m_goUiTTVeThanh, "m_goUiTTVeThanh");
        v(&MainUi::m_scMainData, "m_scMainData");
        v(&MainUi::m_scUiLogin, "m_scUiLogin");
        v(&MainUi::m_scUiThanhCong, "m_scUiThanhCong");
    }

    void ActiveChildByName(const std::string& strName);
    void ActiveChild(platform::GameObject* goChild);
    // Runs the given routine to its end, then shows the named screen.
    platform::Routine SCIEWailActiveChildByName(std::string strName, platform::Routine rtWail);

    platform::Ref<platform::GameObject> m_goUiUpdate;
    platform::Ref<platform::GameObject> m_goUiLogin;
    platform::Ref<platform::GameObject> m_goUiTTVeThanh;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<UiLogin> m_scUiLogin;
    platform::Ref<UiThanhCong> m_scUiThanhCong;
    platform::Ref<platform::GameObject> m_goActiveChild;

protected:
    void Create() override;
    void Start() override;

private:
    // Entering the login root loads its music and the character-list assets; leaving it
    // releases both. Runs on every switch, so showing "UiLogin" again restarts them.
    void ApplyLoginExtras(bool bLoginShown);
};
