#pragma once

#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;

// The layer that holds every character's head display; each fixed step it has the world
// owner refresh them all.
class UiTTCanhVat : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiTTCanhVat::m_scMainCoreShell, "m_scMainCoreShell"); }

    platform::Ref<MainCoreShell> m_scMainCoreShell;

protected:
    void Create() override;
    void Activate() override;
};
