#pragma once

#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "world/NpcFindPathDef.h"

class MainCoreShell;
class MapWorld;
class Npc;

// The path steering of one character: it goes straight for its destination while it can,
// and when the straight step is blocked it follows the obstacle over the eight main
// directions on one side, for a bounded number of blocked steps. The state carries from step
// to step while the character walks or runs; each character owns one for its object's life.
class NpcFindPath {
public:
    // The result of GetDir.
    static constexpr int32_t DIR_OFF_MAP = -1;
    static constexpr int32_t DIR_STOP = 0;
    static constexpr int32_t DIR_MOVE = 1;

    void Create(platform::GameObject* goNpc);
    void CreateAgain();

    // The direction of this step for a character at (nXpos, nYpos) in 1/1024 map pixel going
    // to (nDestX, nDestY) in map pixels at nMoveSpeed pixels a step: DIR_MOVE with the
    // direction in pnGetDir, DIR_STOP on arrival or when there is no way, DIR_OFF_MAP when
    // the straight step would leave the map. pnGetDir is written only with DIR_MOVE. The
    // position is taken in 64 bits, as a map pixel times 1024 passes the 32-bit range.
    int32_t GetDir(int64_t nXpos, int64_t nYpos, int32_t nDir, int32_t nDestX, int32_t nDestY, int32_t nMoveSpeed,
                   int32_t& pnGetDir);
    // A character's cell position: region (-1 off the map), cell and offsets in 1/1024 pixel.
    struct ST_CellPos {
        int32_t nR = -1;
        int32_t nX = 0;
        int32_t nY = 0;
        int32_t nDx = 0;
        int32_t nDy = 0;
    };
    // GetDir for a character whose cell position on the map the caller has found already:
    // the movement step has it at hand, and steering runs for every mover every step.
    int32_t GetDirAt(const MapWorld* map, const ST_CellPos& pos, int64_t nXpos, int64_t nYpos, int32_t nDestX,
                     int32_t nDestY, int32_t nMoveSpeed, int32_t& pnGetDir);
    // The map's test of one step in 1/1024 map pixel from the character's cell position:
    // 0 free, 255 off the map (also without a map, a character, or with the character off
    // the map), any other value blocked.
    int32_t CheckBarrier(int32_t nChangeX, int32_t nChangeY) const;

    static int32_t Dir64To8(int32_t nDir) { return ((nDir + 4) >> 3) & 7; }
    static int32_t Dir8To64(int32_t nDir) { return nDir << 3; }
    // True when the two points are nDistance or more apart.
    static bool CheckDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nDistance);
    // The squared distance of two points, exact, or the largest value where it passes 64
    // bits.
    static uint64_t DistanceSquare(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    platform::Ref<platform::GameObject> m_goNpc;
    int32_t m_nDestX = 0;
    int32_t m_nDestY = 0;
    int32_t m_nFindTimer = 0;
    int32_t m_nMaxTimeLong = NpcFindPathDef::MAX_FIND_TIMER;
    int32_t m_nFindState = 0;
    int32_t m_nPathSide = 0;
    int32_t m_nFindTimes = 0;
    platform::Ref<MainCoreShell> m_scMainCoreShell;

private:
    const MapWorld* Map() const;
    // The character's cell position on the map; false without a map or character, or off it.
    bool CellPosition(const MapWorld*& map, ST_CellPos& pos) const;
    // The step test of one direction at speed s from a cell position already found.
    static int32_t TestDir(const MapWorld& map, const ST_CellPos& pos, int32_t nDir, int32_t s);
    void ResetSteering();

    platform::Ref<Npc> m_scNpc;
};
