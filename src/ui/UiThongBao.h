#pragma once

#include <string>

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace platform {
class TypeRegistry;
}

// The login message box: one label that shows the progress or the failure of a login step.
class UiThongBao : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiThongBao::m_txMSG, "m_txMSG"); }

    void SetMsg(const std::string& strMsg);

    platform::Ref<platform::Text> m_txMSG;

protected:
    void Create() override;
};
