#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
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
class UiNguHanh : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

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
