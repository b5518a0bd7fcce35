#pragma once

#include "platform/Vector.h"

// Constants of the camera. Never instantiated.
class MainCameraDef {
public:
    MainCameraDef() = delete;

    // Its z is the camera's fixed depth in front of the map.
    static constexpr platform::Vec3 DEFAULT_LOCAL_POSITION{0.0f, 0.0f, -10.0f};
};
