#pragma once
#include <vector>
#include "Sibling.h"
