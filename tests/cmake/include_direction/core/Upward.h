#pragma once

#include "ui/Screen.h"
#include "core/Own.h"
