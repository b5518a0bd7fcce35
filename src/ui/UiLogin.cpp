#include "ui/UiLogin.h"

#include "platform/TypeRegistry.h"

void UiLogin::Register(platform::TypeRegistry& registry) { registry.Add<UiLogin>("UiLogin"); }

void UiLogin::LoadAndPlayMusicGameBG() {}

void UiLogin::UnLoadAndStopMusicGameBG() {}
