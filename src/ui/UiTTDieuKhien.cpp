#include "ui/UiTTDieuKhien.h"

#include <cmath>

#include "core/MainNetAgent.h"
#include "core/Wrap32.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/TypeRegistry.h"
#include "platform/view/Input.h"
#include "ui/UiTTDieuKhienDef.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

platform::Image* ImageOf(const platform::Ref<GameObject>& go) {
    GameObject* o = go.Get();
    return o ? o->GetComponent<platform::Image>() : nullptr;
}

void Place(const platform::Ref<GameObject>& go, Vec3 v) {
    if (GameObject* o = go.Get()) o->SetLocalPosition(v);
}

Vec3 LocalOf(const platform::Ref<GameObject>& go) {
    const GameObject* o = go.Get();
    return o ? o->LocalPosition() : Vec3{};
}

// The own character on a loaded map, or none: without both there is nobody to move.
Npc* MovableOwn(const MainPlayer* player, const MainCoreShell* shell) {
    if (!player || !shell || !shell->m_scMapWorld) return nullptr;
    GameObject* go = player->m_goNpc.Get();
    return go ? go->GetComponent<Npc>() : nullptr;
}

}  // namespace

void UiTTDieuKhien::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTDieuKhien>("UiTTDieuKhien");
    AddSceneReferences<UiTTDieuKhien>(type);
    type.Method("DungDieuKhien", &UiTTDieuKhien::DungDieuKhien);
    type.Method("LenXuongNgua", &UiTTDieuKhien::LenXuongNgua);
}

void UiTTDieuKhien::Create() {
    m_bDrag = false;
    CheckSceneReferences(*this, "UiTTDieuKhien");
    m_vDefaulLocalPositionK = LocalOf(m_goUiTTDKKhung);
    m_vDefaulLocalPositionH = LocalOf(m_goUiTTDKHinh);
    if (const platform::Image* i = ImageOf(m_goUiTTDKKhung)) m_cDefaulColorK = i->color;
    if (const platform::Image* i = ImageOf(m_goUiTTDKHinh)) m_cDefaulColorH = i->color;
}

bool UiTTDieuKhien::ToCanvas(Vec2 pointer, Vec3& vOut) const {
    const GameObject* go = m_goUiTrungTam.Get();
    const platform::Canvas* canvas = go ? go->GetComponent<platform::Canvas>() : nullptr;
    const int32_t nHeight = platform::Camera::ScreenHeight();
    if (!canvas || nHeight <= 0) return false;
    const float fFactor = canvas->referenceResolution.y / static_cast<float>(nHeight);
    vOut = Vec3{pointer.x * fFactor, pointer.y * fFactor, 0.0f};
    return true;
}

void UiTTDieuKhien::Update() {
    const size_t nTouches = platform::Input::TouchCount();
    // The platform lets the mouse stand in as touch 0 while no finger is down, so the touch
    // branches serve the mouse as well.
    const platform::ST_Touch touch = platform::Input::GetTouch(0);
    const Vec2 pointer = nTouches > 0 ? touch.position : platform::Input::MousePosition();
    // A minimised window has no height: its frames neither press nor drag, rather than place
    // the stick at infinity; a release still brings it back to rest.
    const bool bScreen = platform::Camera::ScreenHeight() > 0;
    if (nTouches > 0 && touch.phase == platform::EN_TOUCH_PHASE::Began &&
        !platform::Input::IsPointerOverUi(touch.fingerId)) {
        if (bScreen) Press(pointer);
    } else if (nTouches > 0 &&
               (touch.phase == platform::EN_TOUCH_PHASE::Ended || touch.phase == platform::EN_TOUCH_PHASE::Canceled)) {
        Release();
    } else if (m_bDrag && bScreen) {
        Drag(pointer);
    }
}

void UiTTDieuKhien::Press(Vec2 pointer) {
    // Without the centre panel's scaler the stick is held all the same but nothing moves, so
    // the knob stays on the base and no run goes out.
    Vec3 vAt;
    if (ToCanvas(pointer, vAt)) {
        Place(m_goUiTTDKKhung, vAt);
        Place(m_goUiTTDKHinh, vAt);
    }
    if (platform::Image* i = ImageOf(m_goUiTTDKKhung)) i->color = platform::Color{1, 1, 1, 1};
    if (platform::Image* i = ImageOf(m_goUiTTDKHinh)) i->color = platform::Color{1, 1, 1, 1};
    m_bDrag = true;
}

void UiTTDieuKhien::Release() {
    if (!m_bDrag) return;
    Rest();
    // Lifting the finger, wherever it is, stops the character where it stands.
    if (Npc* own = MovableOwn(m_scMainPlayer.Get(), m_scMainCoreShell.Get())) {
        own->m_goPeople.Reset();
        const int32_t nX = own->m_nMpsX;
        const int32_t nY = own->m_nMpsY;
        own->SendCommand(do_run, nX, nY, 0, 0, 0, 0, nullptr);
        if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SendClientCmdRun(nX, nY, nX, nY, 0);
    }
    m_bDrag = false;
}

void UiTTDieuKhien::Drag(Vec2 pointer) {
    Vec3 vKnob;
    if (!ToCanvas(pointer, vKnob)) return;
    Place(m_goUiTTDKHinh, vKnob);
    const Vec3 vBase = LocalOf(m_goUiTTDKKhung);
    float fX = vBase.x - vKnob.x;
    float fY = vBase.y - vKnob.y;
    float fZ = vBase.z - vKnob.z;
    const float fLength = std::sqrt(fX * fX + fY * fY + fZ * fZ);
    // The knob follows the finger without bound; the base trails it at the stick's reach.
    if (fLength > UiTTDieuKhienDef::MAX_DISTANCE_KHUNG_HINH) {
        const float fScale = UiTTDieuKhienDef::MAX_DISTANCE_KHUNG_HINH / fLength;
        fX *= fScale;
        fY *= fScale;
        fZ *= fScale;
    }
    Place(m_goUiTTDKKhung, Vec3{vKnob.x + fX, vKnob.y + fY, vKnob.z + fZ});
}

void UiTTDieuKhien::Rest() {
    Place(m_goUiTTDKKhung, m_vDefaulLocalPositionK);
    Place(m_goUiTTDKHinh, m_vDefaulLocalPositionH);
    if (platform::Image* i = ImageOf(m_goUiTTDKKhung)) i->color = m_cDefaulColorK;
    if (platform::Image* i = ImageOf(m_goUiTTDKHinh)) i->color = m_cDefaulColorH;
}

void UiTTDieuKhien::Activate() {
    if (!m_bDrag) return;
    const Vec3 vKnob = LocalOf(m_goUiTTDKHinh);
    const Vec3 vBase = LocalOf(m_goUiTTDKKhung);
    const float fX = vKnob.x - vBase.x;
    const float fY = vKnob.y - vBase.y;
    const float fZ = vKnob.z - vBase.z;
    if (fX * fX + fY * fY + fZ * fZ < UiTTDieuKhienDef::MIN_SQR_DISTANCE_KHUNG_HINH) return;
    Npc* own = MovableOwn(m_scMainPlayer.Get(), m_scMainCoreShell.Get());
    if (!own) return;
    own->m_goPeople.Reset();
    // No throttle: every step re-aims a run far beyond the next step, so the character keeps
    // running the knob's way. Screen y grows upwards and map y downwards, and a map pixel is
    // half as tall as it is wide, hence the factors.
    const int32_t nX = Wrap32Add(own->m_nMpsX, TruncToInt32(fX * UiTTDieuKhienDef::FACTOR_RUN_X));
    const int32_t nY = Wrap32Sub(own->m_nMpsY, TruncToInt32(fY * UiTTDieuKhienDef::FACTOR_RUN_Y));
    own->SendCommand(do_run, nX, nY, 0, 0, 0, 0, nullptr);
    if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SendClientCmdRun(nX, nY, own->m_nMpsX, own->m_nMpsY, 0);
}

void UiTTDieuKhien::DungDieuKhien() {
    if (!m_bDrag) return;
    Rest();
    m_bDrag = false;
}

void UiTTDieuKhien::LenXuongNgua() {
    if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SendClientCmdRide();
}
