/*
 * Keeps the state of the joystick's knob. Create copies the object's local position into both
 * position fields and clears the drag flag, then looks at the six references and logs one line for
 * the scene objects and one for the partner components.
 */
#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainNetAgent;
class MainPlayer;

// The joystick's knob: it remembers where it rests and checks its scene references; the
// joystick panel does all the moving.
class UiTTDKHinh : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTDKHinh::m_iUiTTDKHinh, "m_iUiTTDKHinh");
        v(&UiTTDKHinh::m_goUiTTDKKhung, "m_goUiTTDKKhung");
        v(&UiTTDKHinh::m_goUiTrungTam, "m_goUiTrungTam");
        v(&UiTTDKHinh::m_scMainPlayer, "m_scMainPlayer");
        v(&UiTTDKHinh::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiTTDKHinh::m_scMainNetAgent, "m_scMainNetAgent");
    }

    platform::Vec3 m_vPositionBegin;
    platform::Vec3 m_vPositionDown;
    bool m_bDrag = false;
    platform::Ref<platform::Image> m_iUiTTDKHinh;
    platform::Ref<platform::GameObject> m_goUiTTDKKhung;
    platform::Ref<platform::GameObject> m_goUiTrungTam;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainNetAgent> m_scMainNetAgent;

protected:
    // An empty reference is only logged: the positions are read before the checks, so the knob has
    // its rest state either way.
    void Create() override;
};
