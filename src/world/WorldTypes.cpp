/*
 * Enters MainCoreShell and MainPlayer in the given registry through their own Register functions.
 */
#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

void RegisterWorldTypes(platform::TypeRegistry& registry) {
    MainCoreShell::Register(registry);
    MainPlayer::Register(registry);
}
