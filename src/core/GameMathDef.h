#pragma once

#include <array>
#include <cstdint>

// Constants of the random generator and the 64-direction system. Never instantiated.
class GameMathDef {
public:
    GameMathDef() = delete;

    // seed = seed * IA + IC (mod 2^32): the server draws the same sequence to make items.
    static constexpr uint32_t IA = 3877;
    static constexpr uint32_t IC = 29573;

    // Direction d (0 down the map, 16 left, 32 up, 48 right) as a unit vector scaled by 1024:
    // DirSin64 the y component, 1024 cos(2 pi d / 64), and DirCos64 the x component,
    // -1024 sin(2 pi d / 64), both truncated toward zero. Written out rather than computed
    // so that every build, whatever its floating point, walks the same steps as the server.
    static constexpr std::array<int32_t, 64> DirSin64 = {
        1024,  1019,  1004,  979,  946,  903,  851,  791,  724,  649,  568,  482,  391,  297,  199,   100,
        0,     -100,  -199,  -297, -391, -482, -568, -649, -724, -791, -851, -903, -946, -979, -1004, -1019,
        -1024, -1019, -1004, -979, -946, -903, -851, -791, -724, -649, -568, -482, -391, -297, -199,  -100,
        0,     100,   199,   297,  391,  482,  568,  649,  724,  791,  851,  903,  946,  979,  1004,  1019};
    static constexpr std::array<int32_t, 64> DirCos64 = {
        0,     -100,  -199,  -297, -391, -482, -568, -649, -724, -791, -851, -903, -946, -979, -1004, -1019,
        -1024, -1019, -1004, -979, -946, -903, -851, -791, -724, -649, -568, -482, -391, -297, -199,  -100,
        0,     100,   199,   297,  391,  482,  568,  649,  724,  791,  851,  903,  946,  979,  1004,  1019,
        1024,  1019,  1004,  979,  946,  903,  851,  791,  724,  649,  568,  482,  391,  297,  199,   100};
};
