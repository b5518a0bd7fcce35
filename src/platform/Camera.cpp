/*
 * Converts points between world, viewport and screen by building a fresh OrthoCamera from the
 * object's position on each call and handing it the screen size in pixels. That size is one pair
 * of globals shared by all cameras, 1280 by 720 until SetScreenSize replaces it.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace platform {

namespace {

int32_t g_width = 1280;
int32_t g_height = 720;

float Width() { return static_cast<float>(g_width); }
float Height() { return static_cast<float>(g_height); }

}  // namespace

void Camera::SetScreenSize(int32_t width, int32_t height) {
    // A minimised window reports 0; keep a usable size so conversions never divide by 0.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

int32_t Camera::ScreenWidth() { return g_width; }
int32_t Camera::ScreenHeight() { return g_height; }

OrthoCamera Camera::View() const {
    const Vec3 c = gameObject()->Position();
    OrthoCamera view;
    view.position = Vec2{c.x, c.y};
    view.orthographicSize = orthographicSize;
    return view;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec2 v = View().WorldToViewport(Vec2{world.x, world.y}, Width(), Height());
    // Depth is relative to the camera: world z 3 seen from a camera at z -10 gives 13, and
    // ViewportToWorldPoint adds the -10 back.
    return {v.x, v.y, world.z - gameObject()->Position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 w = View().ViewportToWorld(Vec2{viewport.x, viewport.y}, Width(), Height());
    return {w.x, w.y, gameObject()->Position().z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 s = View().WorldToScreen(Vec2{world.x, world.y}, Width(), Height());
    return {s.x, s.y, world.z - gameObject()->Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 w = View().ScreenToWorld(Vec2{screen.x, screen.y}, Width(), Height());
    return {w.x, w.y, gameObject()->Position().z + screen.z};
}

Camera* Camera::Main() {
    World* w = World::Current();
    if (!w) return nullptr;
    std::vector<GameObject*> tagged;
    w->FindGameObjectsWithTag("MainCamera", tagged);
    // A tagged object without a Camera is passed over, so a stray tag does not hide a real camera
    // later in the list.
    for (GameObject* o : tagged)
        if (Camera* c = o->GetComponent<Camera>()) return c;
    return nullptr;
}

}  // namespace platform
