#pragma once
#include "ui/Screen.h"
#include "handlers/Rows.h"
