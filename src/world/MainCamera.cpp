/*
 * Moves the camera object with the own character and checks its setup. Create only logs when this
 * object is not the main camera and then goes on; Start keeps the object across scene loads.
 */
#include "world/MainCamera.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "world/MainCameraDef.h"
#include "world/MainPlayer.h"

void MainCamera::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainCamera>("MainCamera");
    AddSceneReferences<MainCamera>(type);
}

void MainCamera::Create() {
    const platform::Camera* main = platform::Camera::Main();
    if (!main || main->gameObject() != gameObject())
        platform::Log::Write(
            "Loi MainCamera Create Camera.main.gameObject == null || Camera.main.gameObject != gameObject");
    CheckSceneReferences(*this, "MainCamera", EN_REFERENCE_LOG::LinePerReference);
}

void MainCamera::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

// Player and character are looked up again on every call, so a replaced character is followed at
// once.
void MainCamera::Activate() {
    const MainPlayer* player = m_scMainPlayer.Get();
    const platform::GameObject* own = player ? player->m_goNpc.Get() : nullptr;
    if (!own) return;
    const platform::Vec3 p = own->LocalPosition();
    gameObject()->SetLocalPosition({p.x, p.y, MainCameraDef::DEFAULT_LOCAL_POSITION.z});
}
