#include "ui/MainUi.h"

#include "data/MainData.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "ui/UiLogin.h"
#include "ui/UiThanhCong.h"

void MainUi::Register(platform::TypeRegistry& registry) {
    registry.Add<MainUi>("MainUi")
        .Field("m_goUiUpdate", &MainUi::m_goUiUpdate)
        .Field("m_goUiLogin", &MainUi::m_goUiLogin)
        .Field("m_goUiTTVeThanh", &MainUi::m_goUiTTVeThanh)
        .Field("m_scMainData", &MainUi::m_scMainData)
        .Field("m_scUiLogin", &MainUi::m_scUiLogin)
        .Field("m_scUiThanhCong", &MainUi::m_scUiThanhCong)
        .Method("ActiveChildByName", &MainUi::ActiveChildByName)
        .Method("ActiveChild", &MainUi::ActiveChild);
}

void MainUi::Create() {
    m_goActiveChild.Reset();
    if (!m_goUiUpdate || !m_goUiLogin || !m_goUiTTVeThanh || !m_scMainData || !m_scUiLogin || !m_scUiThanhCong)
        platform::Log::Write(
            "Loi MainUi Create m_goUiUpdate == null || m_goUiLogin == null || m_goUiTTVeThanh == null || "
            "m_scMainData == null || m_scUiLogin == null || m_scUiThanhCong == null");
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
