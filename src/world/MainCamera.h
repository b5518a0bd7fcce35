#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;

// The main camera: follows the own character on whatever map is loaded, without smoothing,
// lag or map bounds, and stays where it is while there is no own character.
class MainCamera : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

    void Activate();

    platform::Ref<MainPlayer> m_scMainPlayer;

protected:
    void Create() override;
    void Start() override;
    void FixedUpdate() override { Activate(); }
};
