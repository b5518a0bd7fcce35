#pragma once

#include <cstdint>
#include <string>

#include "platform/Button.h"
#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

// The server choice: holds the address and port of the chosen login server for the network
// agent. Each server button carries its server's address and port as scene values.
class UiMayChu : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiMayChu::m_btBienKinh, "m_btBienKinh"); }

    void SetIPLogin(const std::string& strIP) { m_strIPLogin = strIP; }
    void SetPortLogin(int32_t nPort) { m_nPortLogin = nPort; }
    const std::string& GetIPLogin() const { return m_strIPLogin; }
    int32_t GetPortLogin() const { return m_nPortLogin; }

    platform::Ref<platform::Button> m_btBienKinh;
    std::string m_strIPLogin;
    int32_t m_nPortLogin = 0;

protected:
    void Create() override;
    // Presses the default server's button once, so a choice exists before the player can
    // connect.
    void Start() override;
};
