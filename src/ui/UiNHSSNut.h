#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "platform/Button.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

// Put by the creation screen on every part of a creation model: it carries the series and
// sex of its model, and a tap on the part chooses that model (and so the new character's sex).
class UiNHSSNut : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void SetSeriandSex(int32_t nSeri, int32_t nSex) {
        m_nSeri = nSeri;
        m_nSex = nSex;
    }
    void OnClick();

    platform::Ref<platform::Button> m_btUiNHSSNut;
    // Set by the creation screen as it makes the part; creation leaves them as they are.
    int32_t m_nSeri = 0;
    int32_t m_nSex = 0;

protected:
    void Create() override;
    void Start() override;
};
