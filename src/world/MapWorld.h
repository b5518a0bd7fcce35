#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Wrap32.h"
#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "world/MapWorldDef.h"

namespace platform {
class Asset;
class TypeRegistry;
}  // namespace platform

class MainCoreShell;

// The loaded map: its regions of 16 x 32 cells of 32 x 32 map pixels, the barrier grid of its
// barrier file, the character grid and the object grid, and the map tick. It lives on the map
// object that the map loader makes in the map's scene and dies with that scene. Every world
// object addresses the map through the conversions and tests below; they run many times per
// step, so they work on flat arrays and allocate nothing. Main thread only.
//
// A cell position is a region index (-1 off the map), a cell column 0..15, a cell row 0..31
// and offsets inside the cell in 1/1024 map pixel. Obstacle tests give 0 for free, the
// blocking kind 1..15, 4 for a cell with a character in it, and 255 off the map.
class MapWorld : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // One fixed step: the tick, then the world owner's removal of stale characters.
    void Activate() override;

    // Both finish within their first step.
    platform::Routine SCIELoadMapWorldData(int32_t nID, std::string strMapFileLoad, std::string strMusicMapFileLoad);
    platform::Routine SCIEUnLoadMapWorldData();
    // The barrier file into geometry and grids. False, with its line, when the file cannot
    // give a map at all: then the map has no geometry and no grids.
    bool LoadMapBarrier(std::span<const uint8_t> byTAMapBarrier);
    // A map file name from the map table goes into bundle and asset paths: only letters,
    // digits, '_', '-' and '.' (not first) are taken, so no name can leave its folder.
    static bool IsMapFileName(std::string_view strName);
    bool HasGeometry() const {
        return m_nCellWidth != 0 && m_nCellHeight != 0 && m_nRegionWidth != 0 && m_nRegionHeight != 0;
    }

    void Mps2Map(int32_t Rx, int32_t Ry, int32_t& nR, int32_t& nX, int32_t& nY, int32_t& nDx, int32_t& nDy) const;
    void Map2Mps(int32_t nR, int32_t nX, int32_t nY, int32_t nDx, int32_t nDy, int32_t& nRx, int32_t& nRy) const;
    void Map2Mps(int32_t nRx, int32_t nRy, int32_t nX, int32_t nY, int32_t nDx, int32_t nDy, int32_t& pnX,
                 int32_t& pnY) const;

    // nType is an EN_MOVE_OBJ_KIND; any other value selects no grid.
    int32_t GetRef(int32_t nMpsX, int32_t nMpsY, int32_t nType) const;
    bool AddRef(int32_t nMpsX, int32_t nMpsY, int32_t nType);
    bool DecRef(int32_t nMpsX, int32_t nMpsY, int32_t nType);

    platform::Vec3 GetLocalPositionByMps(int32_t nMpsX, int32_t nMpsY) const;
    // The sorting order of a character or ground object at map row nMpsY (32-bit wrap).
    int32_t GetSortingOrderByMps(int32_t nMpsY) const;
    void GetMpsByLocalPosition(platform::Vec3 v3Position, int32_t& nMpsX, int32_t& nMpsY) const;
    void GetPositionMiniMapByLocalPosition(platform::Vec3 v3Position, int32_t& nMnX, int32_t& nMnY) const;
    float GetIncreaseYLocalPositionByMpsZ(int32_t nMpsZ) const;
    int32_t GetDistance(int32_t nRx1, int32_t nRy1, int32_t nRx2, int32_t nRy2) const;

    // Offsets in whole map pixels 0..31.
    uint8_t GetBarrier(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy) const;
    // Offsets in 1/1024 map pixel.
    uint8_t GetBarrierMin(int32_t nRegion, int32_t nGridX, int32_t nGridY, int32_t nOffX, int32_t nOffY,
                          bool bCheckNpc) const;
    uint8_t TestBarrier(int32_t nMpsX, int32_t nMpsY) const;
    // One movement step of less than a cell on each axis from a cell position.
    uint8_t TestBarrierMin(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy, int32_t nChangeX,
                           int32_t nChangeY) const;
    uint8_t TestBarrier(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy, int32_t nChangeX,
                        int32_t nChangeY) const;

    // The first character of the world owner's pool, in slot order, standing in the point's
    // cell and seen by goNpc with a relation in the mask.
    platform::GameObject* FindNpc(int32_t nMpsX, int32_t nMpsY, platform::GameObject* goNpc, int32_t nrRelation) const;

    static constexpr uint8_t BARRIER_OFF_MAP = 255;
    static constexpr uint8_t BARRIER_NPC = Obstacle_JumpFly;

    int32_t m_nSubWorldID = 0;
    int32_t m_nWorldRegionWidth = 0;
    int32_t m_nWorldRegionHeight = 0;
    int32_t m_nRegionWidth = 0;
    int32_t m_nRegionHeight = 0;
    int32_t m_nCellWidth = 0;
    int32_t m_nCellHeight = 0;
    int32_t m_nRegionBeginX = 0;
    int32_t m_nRegionBeginY = 0;
    int32_t m_nTotalRegion = 0;
    std::string m_strTongName;
    std::string m_strTongNameBC;
    int32_t m_nTongT = 0;
    int32_t m_nTongVG = 0;
    bool m_bCheckTong = false;
    uint32_t m_uCurrentTime = 0;
    std::vector<int32_t> m_aNMapBarrier;
    std::vector<int32_t> m_aNMapNpcRef;
    std::vector<int32_t> m_aNMapObjRef;
    std::shared_ptr<const platform::Asset> m_acMapBG;
    platform::Ref<MainCoreShell> m_scMainCoreShell;

protected:
    void Create() override;

private:
    // The half-cell rule: the diagonal belongs to the blocked side. Offsets from the cell's
    // top-left corner, s the cell size in the offsets' unit.
    static bool InBlockedPart(int32_t nType, int64_t dx, int64_t dy, int64_t s) {
        switch (nType) {
            case Obstacle_LT:
                return dx + dy <= s;
            case Obstacle_RT:
                return dx >= dy;
            case Obstacle_LB:
                return dx <= dy;
            case Obstacle_RB:
                return dx + dy >= s;
            default:
                return true;
        }
    }
    static bool IsHalfCell(int32_t nType) { return nType >= Obstacle_LT && nType <= Obstacle_RB; }
    static void LogRegion(const char* strLine, int32_t nMpsX, int32_t nMpsY, int32_t nR);
    static void LogOutside(int32_t nMpsX, int32_t nMpsY);
    // The index of a cell in every grid, or -1 for a cell outside them.
    int64_t CellIndex(int32_t nRegion, int32_t nX, int32_t nY) const;
    // The grid index of a map-pixel point, or -1; nR as Mps2Map gives it.
    int64_t PointIndex(int32_t nMpsX, int32_t nMpsY, int32_t& nR) const;
    // The point inside [L, R) x [T, B).
    bool IsInsideEdges(int32_t nMpsX, int32_t nMpsY) const;
    int32_t* RefGrid(int32_t nType);
    void ClearGeometry();
    // The carry of one step into a neighbouring cell or region; false off the map.
    bool CarryStep(int32_t& nRegion, int32_t& nMapX, int32_t& nMapY, int32_t& nOx, int32_t& nOy) const;
};

// ---- The queries every moving world object makes every step, inline for their callers. ----

inline void MapWorld::Mps2Map(int32_t Rx, int32_t Ry, int32_t& nR, int32_t& nX, int32_t& nY, int32_t& nDx,
                              int32_t& nDy) const {
    nR = -1;
    nX = nY = nDx = nDy = 0;
    if (!HasGeometry() || Rx < 0 || Ry < 0) return;
    const int32_t rx = Rx / MapWorldDef::REGION_PIXEL_WIDTH;
    const int32_t ry = Ry / MapWorldDef::REGION_PIXEL_HEIGHT;
    const int64_t col = static_cast<int64_t>(rx) - m_nRegionBeginX;
    const int64_t row = static_cast<int64_t>(ry) - m_nRegionBeginY;
    if (col < 0 || col >= m_nWorldRegionWidth || row < 0 || row >= m_nWorldRegionHeight) return;
    nR = static_cast<int32_t>(col + static_cast<int64_t>(m_nWorldRegionWidth) * row);
    const int32_t x = Rx - rx * MapWorldDef::REGION_PIXEL_WIDTH;
    const int32_t y = Ry - ry * MapWorldDef::REGION_PIXEL_HEIGHT;
    nX = x / MapWorldDef::CELL_WIDTH;
    nY = y / MapWorldDef::CELL_HEIGHT;
    nDx = (x - MapWorldDef::CELL_WIDTH * nX) * 1024;
    nDy = (y - MapWorldDef::CELL_HEIGHT * nY) * 1024;
}

inline int64_t MapWorld::CellIndex(int32_t nRegion, int32_t nX, int32_t nY) const {
    if (nRegion < 0 || nRegion >= m_nTotalRegion || nX < 0 || nX >= MapWorldDef::REGION_GRID_WIDTH || nY < 0 ||
        nY >= MapWorldDef::REGION_GRID_HEIGHT)
        return -1;
    const int64_t i = nY + static_cast<int64_t>(MapWorldDef::REGION_GRID_HEIGHT) *
                               (nX + static_cast<int64_t>(MapWorldDef::REGION_GRID_WIDTH) * nRegion);
    return i < static_cast<int64_t>(m_aNMapBarrier.size()) ? i : -1;
}

inline bool MapWorld::IsInsideEdges(int32_t nMpsX, int32_t nMpsY) const {
    const int64_t nLeft = static_cast<int64_t>(m_nRegionBeginX) * MapWorldDef::REGION_PIXEL_WIDTH;
    const int64_t nTop = static_cast<int64_t>(m_nRegionBeginY) * MapWorldDef::REGION_PIXEL_HEIGHT;
    const int64_t nRight = nLeft + static_cast<int64_t>(m_nWorldRegionWidth) * MapWorldDef::REGION_PIXEL_WIDTH;
    const int64_t nBottom = nTop + static_cast<int64_t>(m_nWorldRegionHeight) * MapWorldDef::REGION_PIXEL_HEIGHT;
    return nMpsX >= nLeft && nMpsX < nRight && nMpsY >= nTop && nMpsY < nBottom;
}

inline int32_t* MapWorld::RefGrid(int32_t nType) {
    if (nType == obj_npc) return m_aNMapNpcRef.data();
    if (nType == obj_object || nType == obj_missle) return m_aNMapObjRef.data();
    return nullptr;
}

// A point off the grids is either outside the map's rectangle (said by GetRef alone) or
// inside it without a region (a negative coordinate, said by all three); the rectangle is
// looked at only on that cold path.
inline int64_t MapWorld::PointIndex(int32_t nMpsX, int32_t nMpsY, int32_t& nR) const {
    int32_t nX, nY, nDx, nDy;
    Mps2Map(nMpsX, nMpsY, nR, nX, nY, nDx, nDy);
    return CellIndex(nR, nX, nY);
}

inline int32_t MapWorld::GetRef(int32_t nMpsX, int32_t nMpsY, int32_t nType) const {
    int32_t nR;
    const int64_t i = PointIndex(nMpsX, nMpsY, nR);
    if (i < 0) {
        if (!IsInsideEdges(nMpsX, nMpsY)) LogOutside(nMpsX, nMpsY);
        else LogRegion("Loi MapWorld  GetRef nRegion < 0", nMpsX, nMpsY, nR);
        return 0;
    }
    if (nType == obj_npc) return m_aNMapNpcRef[static_cast<size_t>(i)];
    if (nType == obj_object) return m_aNMapObjRef[static_cast<size_t>(i)];
    return 0;
}

inline bool MapWorld::AddRef(int32_t nMpsX, int32_t nMpsY, int32_t nType) {
    int32_t nR;
    const int64_t i = PointIndex(nMpsX, nMpsY, nR);
    if (i < 0) {
        if (IsInsideEdges(nMpsX, nMpsY)) LogRegion("Loi MapWorld  AddRef nRegion < 0", nMpsX, nMpsY, nR);
        return false;
    }
    int32_t* grid = RefGrid(nType);
    if (!grid || grid[i] >= MapWorldDef::MAX_CELL_REF) return false;
    ++grid[i];
    return true;
}

inline bool MapWorld::DecRef(int32_t nMpsX, int32_t nMpsY, int32_t nType) {
    int32_t nR;
    const int64_t i = PointIndex(nMpsX, nMpsY, nR);
    if (i < 0) {
        if (IsInsideEdges(nMpsX, nMpsY)) LogRegion("Loi MapWorld  DecRef nRegion < 0", nMpsX, nMpsY, nR);
        return false;
    }
    int32_t* grid = RefGrid(nType);
    if (!grid || grid[i] <= 0) return false;
    --grid[i];
    return true;
}

// Every world object places itself with this each step.
inline platform::Vec3 MapWorld::GetLocalPositionByMps(int32_t nMpsX, int32_t nMpsY) const {
    const int64_t nLeft = static_cast<int64_t>(m_nRegionBeginX) * MapWorldDef::REGION_PIXEL_WIDTH;
    const int64_t nTop = static_cast<int64_t>(m_nRegionBeginY) * MapWorldDef::REGION_PIXEL_HEIGHT;
    return {static_cast<float>(nMpsX - nLeft) / 100.0f, static_cast<float>(nTop - nMpsY) / 200.0f, 0.0f};
}

// Lower on the map is nearer the eye, so it draws in front.
inline int32_t MapWorld::GetSortingOrderByMps(int32_t nMpsY) const {
    return Wrap32Sub(Wrap32Sub(nMpsY, Wrap32Mul(Wrap32Mul(m_nRegionBeginY, m_nRegionHeight), m_nCellHeight)), 32768);
}

// ---- obstacle tests ----

inline uint8_t MapWorld::GetBarrier(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy) const {
    const int64_t i = CellIndex(nRegion, nMapX, nMapY);
    if (i < 0) return BARRIER_OFF_MAP;
    const int32_t v = m_aNMapBarrier[static_cast<size_t>(i)];
    const int32_t nKind = v & 15;
    const int32_t nType = (v >> 4) & 15;
    if (nKind != Obstacle_NULL && InBlockedPart(nType, nDx, nDy, MapWorldDef::CELL_WIDTH))
        return static_cast<uint8_t>(nKind);
    return m_aNMapNpcRef[static_cast<size_t>(i)] >= 1 ? BARRIER_NPC : 0;
}

inline uint8_t MapWorld::GetBarrierMin(int32_t nRegion, int32_t nGridX, int32_t nGridY, int32_t nOffX, int32_t nOffY,
                                       bool bCheckNpc) const {
    const int64_t i = CellIndex(nRegion, nGridX, nGridY);
    if (i < 0) return BARRIER_OFF_MAP;
    const int32_t v = m_aNMapBarrier[static_cast<size_t>(i)];
    const int32_t nKind = v & 15;
    const int32_t nType = (v >> 4) & 15;
    if (nKind == Obstacle_NULL) return bCheckNpc && m_aNMapNpcRef[static_cast<size_t>(i)] >= 1 ? BARRIER_NPC : 0;
    if (IsHalfCell(nType) && !InBlockedPart(nType, nOffX, nOffY, MapWorldDef::CELL_FINE_SIZE)) return 0;
    return static_cast<uint8_t>(nKind);
}

inline uint8_t MapWorld::TestBarrier(int32_t nMpsX, int32_t nMpsY) const {
    int32_t nR, nX, nY, nDx, nDy;
    Mps2Map(nMpsX, nMpsY, nR, nX, nY, nDx, nDy);
    if (nR < 0) return BARRIER_OFF_MAP;
    return GetBarrier(nR, nX, nY, nDx >> 10, nDy >> 10);
}

inline bool MapWorld::CarryStep(int32_t& nRegion, int32_t& nMapX, int32_t& nMapY, int32_t& nOx, int32_t& nOy) const {
    if (m_nWorldRegionWidth <= 0 || nRegion < 0 || nRegion >= m_nTotalRegion) return false;
    // One carry per axis: a step is shorter than a cell, which the movement's speed cap keeps.
    if (nOx < 0) {
        nOx = Wrap32Add(nOx, MapWorldDef::CELL_FINE_SIZE);
        nMapX = Wrap32Sub(nMapX, 1);
    } else if (nOx >= MapWorldDef::CELL_FINE_SIZE) {
        nOx = Wrap32Sub(nOx, MapWorldDef::CELL_FINE_SIZE);
        nMapX = Wrap32Add(nMapX, 1);
    }
    if (nOy < 0) {
        nOy = Wrap32Add(nOy, MapWorldDef::CELL_FINE_SIZE);
        nMapY = Wrap32Sub(nMapY, 1);
    } else if (nOy >= MapWorldDef::CELL_FINE_SIZE) {
        nOy = Wrap32Sub(nOy, MapWorldDef::CELL_FINE_SIZE);
        nMapY = Wrap32Add(nMapY, 1);
    }
    const int32_t col = nRegion % m_nWorldRegionWidth;
    const int32_t row = nRegion / m_nWorldRegionWidth;
    if (nMapX < 0) {
        if (col < 1) return false;
        nRegion -= 1;
        nMapX = Wrap32Add(nMapX, MapWorldDef::REGION_GRID_WIDTH);
    } else if (nMapX >= MapWorldDef::REGION_GRID_WIDTH) {
        if (col >= m_nWorldRegionWidth - 1) return false;
        nRegion += 1;
        nMapX = Wrap32Sub(nMapX, MapWorldDef::REGION_GRID_WIDTH);
    }
    if (nMapY < 0) {
        if (row < 1) return false;
        nRegion -= m_nWorldRegionWidth;
        nMapY = Wrap32Add(nMapY, MapWorldDef::REGION_GRID_HEIGHT);
    } else if (nMapY >= MapWorldDef::REGION_GRID_HEIGHT) {
        if (row >= m_nWorldRegionHeight - 1) return false;
        nRegion += m_nWorldRegionWidth;
        nMapY = Wrap32Sub(nMapY, MapWorldDef::REGION_GRID_HEIGHT);
    }
    return true;
}

inline uint8_t MapWorld::TestBarrierMin(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy,
                                        int32_t nChangeX, int32_t nChangeY) const {
    int32_t r = nRegion, x = nMapX, y = nMapY;
    int32_t ox = Wrap32Add(nDx, nChangeX), oy = Wrap32Add(nDy, nChangeY);
    if (!CarryStep(r, x, y, ox, oy)) return BARRIER_OFF_MAP;
    // A step inside one cell never meets a character: the mover stands there itself.
    const bool bSameCell = r == nRegion && x == nMapX && y == nMapY;
    return GetBarrierMin(r, x, y, ox, oy, !bSameCell);
}

inline uint8_t MapWorld::TestBarrier(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy,
                                     int32_t nChangeX, int32_t nChangeY) const {
    int32_t r = nRegion, x = nMapX, y = nMapY;
    int32_t ox = Wrap32Add(nDx, nChangeX), oy = Wrap32Add(nDy, nChangeY);
    if (!CarryStep(r, x, y, ox, oy)) return BARRIER_OFF_MAP;
    return GetBarrier(r, x, y, ShiftRightArith(ox, 10), ShiftRightArith(oy, 10));
}
