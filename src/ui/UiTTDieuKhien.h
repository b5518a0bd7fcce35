#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainNetAgent;
class MainPlayer;

// The floating joystick and the ride button. The stick appears wherever a finger lands on a
// free part of the screen; while it is held the own character runs the way the knob points,
// one run command every fixed step. Only the first touch ever drives it.
class UiTTDieuKhien : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTDieuKhien::m_goUiTTDKKhung, "m_goUiTTDKKhung");
        v(&UiTTDieuKhien::m_goUiTTDKHinh, "m_goUiTTDKHinh");
        v(&UiTTDieuKhien::m_goUiTrungTam, "m_goUiTrungTam");
        v(&UiTTDieuKhien::m_scMainPlayer, "m_scMainPlayer");
        v(&UiTTDieuKhien::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiTTDieuKhien::m_scMainNetAgent, "m_scMainNetAgent");
    }

    // Puts a held joystick back at rest without a command: the map loader's first act, so a
    // stick held across a map change sends nothing into the new map.
    void DungDieuKhien();
    // Bound to the ride button; the riding itself comes back with the server's look update.
    void LenXuongNgua();

    platform::Vec3 m_vDefaulLocalPositionK;
    platform::Vec3 m_vDefaulLocalPositionH;
    platform::Color m_cDefaulColorK;
    platform::Color m_cDefaulColorH;
    bool m_bDrag = false;
    platform::Ref<platform::GameObject> m_goUiTTDKKhung;
    platform::Ref<platform::GameObject> m_goUiTTDKHinh;
    platform::Ref<platform::GameObject> m_goUiTrungTam;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainNetAgent> m_scMainNetAgent;

protected:
    void Create() override;
    void Update() override;
    void Activate() override;

private:
    void Press(platform::Vec2 pointer);
    void Release();
    void Drag(platform::Vec2 pointer);
    void Rest();
    // A pointer in screen pixels as a local position in canvas units; false without the
    // centre panel's scaler or a screen height.
    bool ToCanvas(platform::Vec2 pointer, platform::Vec3& vOut) const;
};
