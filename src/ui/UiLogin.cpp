/*
 * Keeps the children of the login root as screens of which one is active at a time, and returns
 * from the message box to a remembered screen. ShowMessage stores the screen and the stop flag,
 * then shows the box with its text; ActivePrevChild later uses both and clears them. The
 * background music runs through the AudioSource on the same object, with the loaded clip held in
 * m_acGameBG.
 */
#include "ui/UiLogin.h"

#include "core/MainNetAgent.h"
#include "platform/AudioSource.h"
#include "platform/TypeRegistry.h"
#include "platform/content/Resources.h"
#include "ui/UiThongBao.h"

void UiLogin::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiLogin>("UiLogin");
    AddSceneReferences<UiLogin>(type);
    type.Method("ActiveChildByName", &UiLogin::ActiveChildByName)
        .Method("ActiveChild", &UiLogin::ActiveChild)
        .Method("SetPrevChildByName", &UiLogin::SetPrevChildByName)
        .Method("SetPrevChild", &UiLogin::SetPrevChild)
        .Method("SetPrevChildStopClient", &UiLogin::SetPrevChildStopClient)
        .Method("ActivePrevChild", &UiLogin::ActivePrevChild);
}

void UiLogin::Create() {
    m_bPrevChildStopClient = false;
    m_goPrevChild.Reset();
    m_acGameBG.reset();
    CheckSceneReferences(*this, "UiLogin");
}

void UiLogin::ActiveChildByName(const std::string& strName) {
    // A name that no child bears hides every child.
    for (platform::GameObject* child : gameObject()->Children()) child->SetActive(child->Name() == strName);
}

void UiLogin::ActiveChild(platform::GameObject* goChild) {
    for (platform::GameObject* child : gameObject()->Children()) child->SetActive(child == goChild);
}

void UiLogin::SetPrevChildByName(const std::string& strName) {
    // The first child of that name wins; an unknown name keeps the screen remembered before.
    for (platform::GameObject* child : gameObject()->Children()) {
        if (child->Name() == strName) {
            m_goPrevChild = child;
            return;
        }
    }
}

void UiLogin::SetPrevChild(platform::GameObject* goChild) {
    // Only a direct child is taken, because ActivePrevChild looks through the direct children
    // alone.
    for (platform::GameObject* child : gameObject()->Children()) {
        if (child == goChild) {
            m_goPrevChild = child;
            return;
        }
    }
}

void UiLogin::SetPrevChildStopClient(bool bStopClient) { m_bPrevChildStopClient = bStopClient; }

void UiLogin::SetMsgChildByName(const std::string& strName, const std::string& strMsg) {
    if (strName != "UiThongBao") return;
    if (m_scUiThongBao) m_scUiThongBao->SetMsg(strMsg);
}

void UiLogin::ActivePrevChild() {
    // With no screen remembered this is null, which equals no child, so all of them are hidden.
    platform::GameObject* prev = m_goPrevChild.Get();
    for (platform::GameObject* child : gameObject()->Children()) child->SetActive(child == prev);
    // A box that reported a step still waiting on the server cancels that step when closed.
    if (m_bPrevChildStopClient && m_scMainNetAgent) m_scMainNetAgent->StopConnect();
    // Both are cleared so that a later box does not inherit this one's answer to closing.
    m_bPrevChildStopClient = false;
    m_goPrevChild.Reset();
}

void UiLogin::LoadAndPlayMusicGameBG() {
    m_acGameBG = platform::Resources::Load(RS_AUDIO_GAME_BG, platform::EN_ASSET_KIND::AudioClip);
    // A clip that fails to load leaves the source as it was, with its old path and playback.
    if (!m_acGameBG) return;
    platform::AudioSource* source = GetComponent<platform::AudioSource>();
    if (!source) return;
    source->Stop();
    source->clipPath = m_acGameBG->Path();
    source->Play();
}

void UiLogin::UnLoadAndStopMusicGameBG() {
    platform::AudioSource* source = GetComponent<platform::AudioSource>();
    if (source && !source->clipPath.empty()) {
        source->Stop();
        source->clipPath.clear();
    }
    m_acGameBG.reset();
}

void UiLogin::ShowMessage(const std::string& strPrevChild, bool bStopClient, const std::string& strMsg) {
    SetPrevChildByName(strPrevChild);
    SetPrevChildStopClient(bStopClient);
    ActiveChildByName("UiThongBao");
    SetMsgChildByName("UiThongBao", strMsg);
}
