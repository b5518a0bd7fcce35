#include "ui/MainUi.h"

#include "data/MainData.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "ui/UiLogin.h"
#include "ui/UiThanhCong.h"

void MainUi::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainUi>("MainUi");
    AddSceneReferences<MainUi>(type);
    type.Method("ActiveChildByName", &MainUi::ActiveChildByName).Method("ActiveChild", &MainUi::ActiveChild);
}

void MainUi::Create() {
    m_goActiveChild.Reset();
    CheckSceneReferences(*this, "MainUi");
    // Showing and hiding each screen once runs its creation at start; the update screen keeps
    // the state the scene gives it, so it is the only screen shown while the update runs. A
    // screen the scene has on is not yet created while the root is being created, so it is
    // switched off first, or hiding it would skip its creation.
    platform::GameObject* update = m_goUiUpdate.Get();
    for (platform::GameObject* child : gameObject()->Children()) {
        if (child == update) continue;
        if (child->ActiveSelf()) child->SetActive(false);
        child->SetActive(true);
        child->SetActive(false);
    }
}

void MainUi::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

void MainUi::ActiveChildByName(const std::string& strName) {
    for (platform::GameObject* child : gameObject()->Children()) {
        const bool shown = child->Name() == strName;
        child->SetActive(shown);
        if (shown) m_goActiveChild = child;
    }
    ApplyLoginExtras(strName == "UiLogin");
}

void MainUi::ActiveChild(platform::GameObject* goChild) {
    for (platform::GameObject* child : gameObject()->Children()) {
        const bool shown = child == goChild;
        child->SetActive(shown);
        if (shown) m_goActiveChild = child;
    }
    ApplyLoginExtras(goChild && goChild->Name() == "UiLogin");
}

platform::Routine MainUi::SCIEWailActiveChildByName(std::string strName, platform::Routine rtWail) {
    co_await std::move(rtWail);
    ActiveChildByName(strName);
}

void MainUi::ApplyLoginExtras(bool bLoginShown) {
    if (bLoginShown) {
        if (m_scUiLogin) m_scUiLogin->LoadAndPlayMusicGameBG();
        if (m_scUiThanhCong) m_scUiThanhCong->LoadAllABAndGO();
    } else {
        if (m_scUiLogin) m_scUiLogin->UnLoadAndStopMusicGameBG();
        if (m_scUiThanhCong) m_scUiThanhCong->UnLoadAllABAndGO();
    }
}
