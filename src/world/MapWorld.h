#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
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
class MapWorld : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

    // One fixed step: the tick, then the world owner's removal of stale characters.
    void Activate();

    // Both finish within their first step.
    platform::Routine SCIELoadMapWorldData(int32_t nID, std::string strMapFileLoad, std::string strMusicMapFileLoad);
    platform::Routine SCIEUnLoadMapWorldData();
    // The barrier file into geometry and grids. False, with its line, when the file cannot
    // give a map at all: then the map has no geometry and no grids.
    bool LoadMapBarrier(std::span<const uint8_t> byTAMapBarrier);
    // A map file name from the map table goes into bundle and asset paths: only letters,
    // digits, '_', '-' and '.' (not first) are taken, so no name can leave its folder.
    static bool IsMapFileName(std::string_view strName);
    bool HasGeometry() const;

    void Mps2Map(int32_t Rx, int32_t Ry, int32_t& nR, int32_t& nX, int32_t& nY, int32_t& nDx, int32_t& nDy) const;
    void Map2Mps(int32_t nR, int32_t nX, int32_t nY, int32_t nDx, int32_t nDy, int32_t& nRx, int32_t& nRy) const;
    void Map2Mps(int32_t nRx, int32_t nRy, int32_t nX, int32_t nY, int32_t nDx, int32_t nDy, int32_t& pnX,
                 int32_t& pnY) const;

    // nType is an EN_MOVE_OBJ_KIND; any other value selects no grid.
    int32_t GetRef(int32_t nMpsX, int32_t nMpsY, int32_t nType) const;
    bool AddRef(int32_t nMpsX, int32_t nMpsY, int32_t nType);
    bool DecRef(int32_t nMpsX, int32_t nMpsY, int32_t nType);

    platform::Vec3 GetLocalPositionByMps(int32_t nMpsX, int32_t nMpsY) const;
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
    uint8_t TestBarrierMin(int32_t nRegion, int32_t nMapX, int32_t nMapY, int32_t nDx, int32_t nDy,
                           int32_t nChangeX, int32_t nChangeY) const;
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
    void FixedUpdate() override { Activate(); }

private:
    // The index of a cell in every grid, or -1 for a cell outside them.
    int64_t CellIndex(int32_t nRegion, int32_t nX, int32_t nY) const;
    // The point inside [L, R) x [T, B).
    bool IsInsideEdges(int32_t nMpsX, int32_t nMpsY) const;
    int32_t* RefGrid(int32_t nType);
    void ClearGeometry();
    // The carry of one step into a neighbouring cell or region; false off the map.
    bool CarryStep(int32_t& nRegion, int32_t& nMapX, int32_t& nMapY, int32_t& nOx, int32_t& nOy) const;
};
