#pragma once
#include "platform/Object.h"
  #  include <world/Npc.h>
