#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainPlayer;

// The head display above a character: its name, series, life bar and damage numbers, which
// the character writes itself. A tap on it makes the character the own character's target,
// or its attack skill's target for an enemy, and walks there.
class UiTTCVNpc : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Bound to the head display's button.
    void ChonNpc();

    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<platform::GameObject> m_goUiTTSDCayKy;

protected:
    void Create() override;
};
