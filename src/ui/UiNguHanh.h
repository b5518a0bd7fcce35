#pragma once

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "platform/InputField.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainNetAgent;
class UiLogin;

// Character creation: the chosen series, sex and village and the typed name go to the login
// server as one new-character record.
class UiNguHanh : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiNguHanh::m_ipName, "m_ipName");
        v(&UiNguHanh::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiNguHanh::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiNguHanh::m_scUiLogin, "m_scUiLogin");
    }

    void SetSeries(int32_t nSeries) { m_nSeries = nSeries; }
    void SetSex(int32_t nSex) { m_nSex = nSex; }
    void SetNativePlace(int32_t nNativePlaceId) { m_nNativePlaceId = nNativePlaceId; }
    // The create control.
    void TaoNhanVat();

    int32_t m_nSeries = 0;
    int32_t m_nSex = 0;
    int32_t m_nNativePlaceId = 0;
    platform::Ref<platform::InputField> m_ipName;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<UiLogin> m_scUiLogin;

private:
    void ShowFailure(const std::string& strMsg);
};
