#pragma once
// a fraction in [0, 1)

#include "ui/Screen.h"
