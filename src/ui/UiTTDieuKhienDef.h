#pragma once

#include <cstdint>

// Constants of the joystick. Never instantiated.
class UiTTDieuKhienDef {
public:
    UiTTDieuKhienDef() = delete;

    // How far, in canvas units, the base may trail the knob.
    static constexpr float MAX_DISTANCE_KHUNG_HINH = 84.0f;
    // Closer than this (squared canvas units) the knob counts as on the base.
    static constexpr float MIN_SQR_DISTANCE_KHUNG_HINH = 1e-10f;
    // Map pixels of run target per canvas unit of stick offset.
    static constexpr float FACTOR_RUN_X = 100.0f;
    static constexpr float FACTOR_RUN_Y = 200.0f;
};
