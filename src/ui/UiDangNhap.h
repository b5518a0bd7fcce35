#pragma once

#include <string>
#include <string_view>

#include "core/GameComponent.h"
#include "platform/InputField.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainData;
class MainNetAgent;
class UiLogin;

// The account login: fills in the saved login, checks the typed account and password, turns
// the password into its digest and hands both to the network agent; saves the login once the
// server accepted it. The typed password itself is kept nowhere.
class UiDangNhap : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiDangNhap::m_scMainData, "m_scMainData");
        v(&UiDangNhap::m_scUiLogin, "m_scUiLogin");
        v(&UiDangNhap::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiDangNhap::m_ipAccount, "m_ipAccount");
        v(&UiDangNhap::m_ipPassword, "m_ipPassword");
    }

    // Stands in the password field while the saved login is used; the field never shows the
    // digest itself.
    static constexpr std::string_view STR_KEEP_WORD = "&KEEPWORD!$~_9";

    // The login control.
    void LoginAccount();
    const std::string& GetAccount() const { return m_strAccount; }
    const std::string& GetPasswordMD5() const { return m_strPasswordMD5; }
    void SaveAccount();

    std::string m_strAccount;
    std::string m_strPasswordMD5;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<UiLogin> m_scUiLogin;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<platform::InputField> m_ipAccount;
    platform::Ref<platform::InputField> m_ipPassword;

protected:
    void Create() override;
    void Start() override;

private:
    bool UsesSavedLogin(const std::string& strPassword) const;
    void ShowFailure(const std::string& strMsg);

    // A saved login was read when the screen was first shown.
    bool m_bLoginDataLoaded = false;
};
