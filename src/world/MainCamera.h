#pragma once

#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;

// The main camera: follows the own character on whatever map is loaded, without smoothing,
// lag or map bounds, and stays where it is while there is no own character.
class MainCamera : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&MainCamera::m_scMainPlayer, "m_scMainPlayer"); }

    void Activate() override;

    platform::Ref<MainPlayer> m_scMainPlayer;

protected:
    void Create() override;
    void Start() override;
};
