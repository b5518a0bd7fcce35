#pragma once

#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainNetAgent;

// The revive button, shown when the own character dies: the server revives it in town.
class UiTTVeThanh : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiTTVeThanh::m_scMainNetAgent, "m_scMainNetAgent"); }

    void VeThanhDuongSuc();

    platform::Ref<MainNetAgent> m_scMainNetAgent;

protected:
    void Create() override;
};
