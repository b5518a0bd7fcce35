#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace platform {

namespace {

int32_t g_width = 1280;
int32_t g_height = 720;

float Aspect() { return g_height > 0 ? static_cast<float>(g_width) / static_cast<float>(g_height) : 1.0f; }

}  // namespace

void Camera::SetScreenSize(int32_t width, int32_t height) {
    // A minimised window reports 0; keep a usable size so conversions never divide by 0.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

int32_t Camera::ScreenWidth() { return g_width; }
int32_t Camera::ScreenHeight() { return g_height; }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = gameObject()->Position();
    const float h = 2 * orthographicSize;
    const float w = h * Aspect();
    if (h == 0) return {0.5f, 0.5f, world.z - c.z};
    return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 c = gameObject()->Position();
    const float h = 2 * orthographicSize;
    const float w = h * Aspect();
    return {c.x + (viewport.x - 0.5f) * w, c.y + (viewport.y - 0.5f) * h, c.z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(g_width), v.y * static_cast<float>(g_height), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(g_width), screen.y / static_cast<float>(g_height), screen.z});
}

Camera* Camera::Main() {
    World* w = World::Current();
    if (!w) return nullptr;
    std::vector<GameObject*> tagged;
    w->FindGameObjectsWithTag("MainCamera", tagged);
    for (GameObject* o : tagged)
        if (Camera* c = o->GetComponent<Camera>()) return c;
    return nullptr;
}

}  // namespace platform
