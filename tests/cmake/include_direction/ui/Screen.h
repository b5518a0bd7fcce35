#pragma once
#include "core/Own.h"
#include "data/Table.h"
#include "platform/Log.h"
// #include "app/Main.h"
