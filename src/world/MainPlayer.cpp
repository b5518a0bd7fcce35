#include "world/MainPlayer.h"

#include "platform/TypeRegistry.h"

void MainPlayer::Register(platform::TypeRegistry& registry) { registry.Add<MainPlayer>("MainPlayer"); }

void MainPlayer::CreateAgain() { m_goNpc.Reset(); }
