#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace platform {
class TypeRegistry;
}

// The login message box: one label that shows the progress or the failure of a login step.
class UiThongBao : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

    void SetMsg(const std::string& strMsg);

    platform::Ref<platform::Text> m_txMSG;

protected:
    void Create() override;
};
