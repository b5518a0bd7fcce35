#pragma once

#include <string>

#include "core/GameComponent.h"
#include "platform/Button.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

// Put by the character list on every part of a character model: it carries the character's
// name, and a tap on the part selects its model.
class UiTCSSNut : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void SetName(const std::string& strName) { m_strName = strName; }
    const std::string& GetName() const { return m_strName; }
    void OnClick();

    platform::Ref<platform::Button> m_btUiTCSSNut;
    // Empty until the list names it. Not cleared at creation: a part made while the list is
    // hidden is created only when it is shown, after the list has named it.
    std::string m_strName;

protected:
    void Create() override;
    void Start() override;
};
