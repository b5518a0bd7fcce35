#pragma once
#include "platform/Object.h"
#include "core/Own.h"
