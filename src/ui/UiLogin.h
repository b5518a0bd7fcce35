#pragma once

#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Asset;
class TypeRegistry;
}  // namespace platform

class MainNetAgent;
class UiThongBao;

// The login root: shows one login screen at a time and carries the login message box, through
// which every login step reports and then returns to the screen its caller chose.
//
// The message box protocol every caller follows, in this order: SetPrevChildByName (the screen
// to return to), SetPrevChildStopClient (whether closing also drops the connection),
// ActiveChildByName("UiThongBao"), SetMsgChildByName("UiThongBao", text).
class UiLogin : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiLogin::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiLogin::m_scUiThongBao, "m_scUiThongBao");
    }

    void ActiveChildByName(const std::string& strName);
    void ActiveChild(platform::GameObject* goChild);
    void SetPrevChildByName(const std::string& strName);
    void SetPrevChild(platform::GameObject* goChild);
    void SetPrevChildStopClient(bool bStopClient);
    void SetMsgChildByName(const std::string& strName, const std::string& strMsg);
    // The whole message-box protocol in its order: remember the screen to return to and
    // whether closing also drops the connection, show the box alone, put the text in it.
    void ShowMessage(const std::string& strPrevChild, bool bStopClient, const std::string& strMsg);
    // The message box's close control.
    void ActivePrevChild();

    // The login music, present exactly while the login root is the shown screen.
    void LoadAndPlayMusicGameBG();
    void UnLoadAndStopMusicGameBG();

    bool m_bPrevChildStopClient = false;
    platform::Ref<platform::GameObject> m_goPrevChild;
    std::shared_ptr<const platform::Asset> m_acGameBG;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<UiThongBao> m_scUiThongBao;

    static constexpr const char* RS_AUDIO_GAME_BG = "Audio/Ui/Login/GameBG";

protected:
    void Create() override;
};
