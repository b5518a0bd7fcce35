/*
 * Asks the referenced core shell to refresh the displays of all characters on every Activate, and
 * does nothing while that reference is empty.
 */
#include "ui/UiTTCanhVat.h"

#include "platform/TypeRegistry.h"
#include "world/MapWorld.h"
#include "world/MainCoreShell.h"

void UiTTCanhVat::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTCanhVat>("UiTTCanhVat");
    AddSceneReferences<UiTTCanhVat>(type);
}

void UiTTCanhVat::Create() { CheckSceneReferences(*this, "UiTTCanhVat"); }

void UiTTCanhVat::Activate() {
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->UpdateUiAllNpc();
}
