#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;

// The skill popup: it shows a tapped skill's tooltip and holds the tapped skill-panel entry
// until the quick-slot bar has put that skill into a slot.
class UiTTVoCong : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiTTVoCong::m_scMainPlayer, "m_scMainPlayer"); }

    void SelectVoCong(platform::GameObject* goUiKNDSVoCongSelect);
    // Forgets the chosen entry and hides the popup; the panel's frame stays where it is.
    void UnSelectVoCong();

    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<platform::GameObject> m_goUiKNDSVoCongSelect;

protected:
    void Create() override;
};
