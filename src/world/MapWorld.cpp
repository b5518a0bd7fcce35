/*
 * Turns a barrier file into the map's geometry and its three cell grids, converts between region
 * cells, map pixels, local positions and minimap pixels, and finds a character standing in a given
 * cell. The load routine opens the bundle and passes the raw bytes to LoadMapBarrier, which clears
 * the old map, checks the head and only then sets the geometry that the conversions read. The
 * barrier, character and object grids share one size and one cell index. Create has to find the
 * MainCoreShell first, because the tick and the character search go through it.
 */
#include "world/MapWorld.h"

#include <cmath>
#include <limits>

#include "core/GameMath.h"
#include "core/WireReader.h"
#include "core/Wrap32.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "world/MainCoreShell.h"
#include "world/Npc.h"

namespace {

using MWD = MapWorldDef;
using platform::Log;

// Both the shortest file length accepted and the offset at which the first cell starts.
constexpr int64_t HEAD_SIZE = static_cast<int64_t>(WireSize<ST_MapBarrierHead>());

bool FitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void MapWorld::Register(platform::TypeRegistry& registry) { registry.Add<MapWorld>("MapWorld"); }

// A missing shell is only logged: Activate then just counts ticks and FindNpc returns null, while
// loading and conversions work without it.
void MapWorld::Create() {
    ClearGeometry();
    m_nSubWorldID = 0;
    m_strTongName.clear();
    m_strTongNameBC.clear();
    m_nTongT = 0;
    m_nTongVG = 0;
    m_bCheckTong = false;
    m_uCurrentTime = 0;
    m_acMapBG.reset();
    m_scMainCoreShell.Reset();
    platform::GameObject* goMainCoreShell = GetWorld().FindWithTag("MainCoreShell");
    if (!goMainCoreShell) {
        Log::Write("Loi MapWorld Create goMainCoreShell == null");
        return;
    }
    m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
    if (!m_scMainCoreShell) Log::Write("Loi MapWorld Create m_scMainCoreShell == null");
}

void MapWorld::Activate() {
    // Unsigned, so after 4294967295 the tick goes on from 0.
    ++m_uCurrentTime;
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->CheckBalance();
}

void MapWorld::ClearGeometry() {
    m_nWorldRegionWidth = m_nWorldRegionHeight = 0;
    m_nRegionWidth = m_nRegionHeight = 0;
    m_nCellWidth = m_nCellHeight = 0;
    m_nRegionBeginX = m_nRegionBeginY = 0;
    m_nTotalRegion = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity of the
    // last map.
    std::vector<int32_t>().swap(m_aNMapBarrier);
    std::vector<int32_t>().swap(m_aNMapNpcRef);
    std::vector<int32_t>().swap(m_aNMapObjRef);
}

bool MapWorld::IsMapFileName(std::string_view strName) {
    if (strName.empty() || strName.front() == '.') return false;
    for (char c : strName) {
        // Spelled-out ranges keep the test independent of the locale. Since '/' and '\' are
        // refused, "a/b" fails, while "map_01.x" passes.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// ---- loading ----

platform::Routine MapWorld::SCIELoadMapWorldData(int32_t nID, std::string strMapFileLoad,
                                                 std::string strMusicMapFileLoad) {
    // Stored before the file is read, because LoadMapBarrier compares it with the id in the head.
    // An id out of range is logged and loading goes on.
    m_nSubWorldID = nID;
    if (m_nSubWorldID <= 0 || m_nSubWorldID > MWD::MAX_MAP_ID)
        Log::Write("Loi MapWorld SCIELoadMapData m_nSubWorldID <= 0 || m_nSubWorldID > 1024");

    std::shared_ptr<platform::AssetBundle> abMapBarrier;
    std::shared_ptr<const platform::Asset> taMapBarrier;
    if (IsMapFileName(strMapFileLoad)) {
        abMapBarrier =
            platform::AssetBundle::Open(platform::Resources::Root() + "/" + std::string(MWD::STA_TEXTASSET_MAP_FOLDER) +
                                        std::string(MWD::STA_TEXTASSET_MAP_ABNAME) + strMapFileLoad);
        if (abMapBarrier)
            taMapBarrier = abMapBarrier->Load(std::string(MWD::AB_TEXTASSET_MAP_FOLDER) +
                                                  std::string(MWD::AB_TEXTASSET_MAP_BARRIER) + strMapFileLoad +
                                                  std::string(MWD::AB_TEXTASSET_MAP_EXTENSION),
                                              platform::EN_ASSET_KIND::TextAsset);
    }
    // Reached for a refused name, a bundle that did not open or an asset not found in it, so the
    // bundle may be null here. LoadMapBarrier has not run, so geometry and grids are as they were
    // before the call.
    if (!taMapBarrier) {
        Log::Write("Loi MapWorld SCIELoadMapData m_taMapBarrier == null");
        if (abMapBarrier) abMapBarrier->Close(true);
        co_return;
    }
    const bool bLoaded = LoadMapBarrier(taMapBarrier->Bytes());
    // The grids hold their own copy of the cells by now, so the asset can be let go before its
    // bundle is closed.
    taMapBarrier.reset();
    // Music is started only for a map that loaded. A refused name, a missing clip or a missing
    // audio source leaves the map usable without it.
    if (bLoaded && IsMapFileName(strMusicMapFileLoad)) {
        m_acMapBG = platform::Resources::Load(std::string(MWD::RS_AUDIO_MAP_FOLDER) + strMusicMapFileLoad,
                                              platform::EN_ASSET_KIND::AudioClip);
        platform::AudioSource* source = GetComponent<platform::AudioSource>();
        if (m_acMapBG && source) {
            source->Stop();
            source->clipPath = m_acMapBG->Path();
            source->Play();
        }
    }
    abMapBarrier->Close(true);
}

// Ends the music only; geometry and grids stay. Clearing the clip path makes a second call skip
// the Stop.
platform::Routine MapWorld::SCIEUnLoadMapWorldData() {
    platform::AudioSource* source = GetComponent<platform::AudioSource>();
    if (source && !source->clipPath.empty()) {
        source->Stop();
        source->clipPath.clear();
    }
    m_acMapBG.reset();
    co_return;
}

// Only a file shorter than the head or an extent that is too large gives false, and the clearing
// at the start then leaves an empty map. Odd ids, odd bounds or a wrong length are logged and
// loading continues.
bool MapWorld::LoadMapBarrier(std::span<const uint8_t> byTAMapBarrier) {
    ClearGeometry();
    const int64_t nLength = static_cast<int64_t>(byTAMapBarrier.size());
    if (nLength < HEAD_SIZE) {
        Log::Write("Loi MapWorld SCIELoadMapData byTAMapBarrier.Length < Marshal.SizeOf(stMapBarrierHead)");
        return false;
    }
    ST_MapBarrierHead stMapBarrierHead;
    WireReader reader(byTAMapBarrier.first(static_cast<size_t>(HEAD_SIZE)));
    reader(stMapBarrierHead);
    const ST_MapBarrierHead& h = stMapBarrierHead;
    if (h.nMapID < MWD::MIN_MAP_ID || h.nMapID > MWD::MAX_MAP_ID)
        Log::Write("Loi MapWorld SCIELoadMapData stMapBarrierHead.nMapID <= 0 || stMapBarrierHead.nMapID > 1024");
    if (m_nSubWorldID != h.nMapID) Log::Write("Loi MapWorld SCIELoadMapData m_nSubWorldID != stMapBarrierHead.nMapID");
    if (h.nMapRight < 0 || h.nMapLeft < 0 || h.nMapBottom < 0 || h.nMapTop < 0)
        Log::Write(
            "Loi MapWorld SCIELoadMapData stMapBarrierHead.nMapRight < 0 || stMapBarrierHead.nMapLeft < 0 || "
            "stMapBarrierHead.nMapBottom < 0 || stMapBarrierHead.nMapTop < 0");
    if (h.nMapRight < h.nMapLeft || h.nMapBottom < h.nMapTop)
        Log::Write(
            "Loi MapWorld SCIELoadMapData stMapBarrierHead.nMapRight < stMapBarrierHead.nMapLeft ||  "
            "stMapBarrierHead.nMapBottom < stMapBarrierHead.nMapTop");

    // An empty extent is a map of no regions. Sizes are worked out in 64 bits: a damaged head
    // may name any bounds, and its grids must neither overflow nor exhaust memory.
    int64_t nWidth = static_cast<int64_t>(h.nMapRight) - h.nMapLeft + 1;
    // Both bounds belong to the map, hence the + 1: left 100 and right 103 are 4 columns.
    int64_t nHeight = static_cast<int64_t>(h.nMapBottom) - h.nMapTop + 1;
    // Both sizes drop to 0 together, so 4 by -2 becomes 0 by 0 and no later product is negative.
    if (nWidth <= 0 || nHeight <= 0) nWidth = nHeight = 0;
    // Each side is tested before the product. A side can reach 2^32, and two of those multiplied
    // would overflow even 64 bits; the short circuit prevents that.
    const bool bTooLarge =
        nWidth > MWD::MAX_MAP_REGIONS || nHeight > MWD::MAX_MAP_REGIONS || nWidth * nHeight > MWD::MAX_MAP_REGIONS;
    const int64_t nLeft = static_cast<int64_t>(h.nMapLeft) * MWD::REGION_PIXEL_WIDTH;
    const int64_t nTop = static_cast<int64_t>(h.nMapTop) * MWD::REGION_PIXEL_HEIGHT;
    const int64_t nRight = (static_cast<int64_t>(h.nMapLeft) + nWidth) * MWD::REGION_PIXEL_WIDTH;
    const int64_t nBottom = (static_cast<int64_t>(h.nMapTop) + nHeight) * MWD::REGION_PIXEL_HEIGHT;
    // Map2Mps multiplies a region column or row by the region's pixel size without wrapping, which
    // relies on these edges fitting in 32 bits.
    const bool bEdgeOutside = !FitsInt32(nLeft) || !FitsInt32(nTop) || !FitsInt32(nRight) || !FitsInt32(nBottom);
    if (bTooLarge || bEdgeOutside) {
        Log::Write("Loi MapWorld SCIELoadMapData nTotalRegion > MAX_MAP_REGIONS || nMapEdge outside int32");
        return false;
    }

    // Members are set only after the last check that can refuse the file, so a refused map never
    // has half a geometry.
    m_nRegionWidth = MWD::REGION_GRID_WIDTH;
    m_nRegionHeight = MWD::REGION_GRID_HEIGHT;
    m_nCellWidth = MWD::CELL_WIDTH;
    m_nCellHeight = MWD::CELL_HEIGHT;
    m_nRegionBeginX = h.nMapLeft;
    m_nRegionBeginY = h.nMapTop;
    m_nWorldRegionWidth = static_cast<int32_t>(nWidth);
    m_nWorldRegionHeight = static_cast<int32_t>(nHeight);
    m_nTotalRegion = m_nWorldRegionWidth * m_nWorldRegionHeight;

    const int64_t nMapBarrierLen = static_cast<int64_t>(m_nTotalRegion) * MWD::CELLS_PER_REGION;
    // Each cell takes 4 bytes, so one region of 16 x 32 cells needs 2048 bytes after the head. A
    // mismatch is only logged.
    if (HEAD_SIZE + 4 * nMapBarrierLen != nLength) {
        Log::Write(
            "Loi MapWorld SCIELoadMapData nMapBarrierLen + Marshal.SizeOf(stMapBarrierHead) != "
            "byTAMapBarrier.Length");
        Log::Line(nMapBarrierLen, ",", HEAD_SIZE, ",", nLength);
    }
    const size_t nCells = static_cast<size_t>(nMapBarrierLen);
    // All three grids must keep the same length: CellIndex checks its result against the barrier
    // grid alone, and the index is then used in the others.
    m_aNMapBarrier.assign(nCells, 0);
    m_aNMapNpcRef.assign(nCells, 0);
    m_aNMapObjRef.assign(nCells, 0);
    // Cells beyond a short file stay free; bytes after the last cell are not ours.
    WireReader cells(byTAMapBarrier.subspan(static_cast<size_t>(HEAD_SIZE)));
    // The division drops an incomplete last cell: 10 remaining bytes give 2 cells.
    const size_t nPresent = std::min(nCells, cells.Remaining() / 4);
    for (size_t i = 0; i < nPresent; ++i) cells(m_aNMapBarrier[i]);
    return true;
}

// ---- conversions ----

void MapWorld::Map2Mps(int32_t nR, int32_t nX, int32_t nY, int32_t nDx, int32_t nDy, int32_t& nRx, int32_t& nRy) const {
    // A region off the map leaves 0, 0, which is also a valid point when the map begins at region
    // 0, 0.
    nRx = nRy = 0;
    if (nR < 0 || nR >= m_nTotalRegion || m_nWorldRegionWidth <= 0) return;
    // Regions are numbered row by row. With a first column of 100 and a width of 4, region 6 is
    // column 102 in the second row.
    const int32_t col = m_nRegionBeginX + nR % m_nWorldRegionWidth;
    const int32_t row = m_nRegionBeginY + nR / m_nWorldRegionWidth;
    // The shift turns 1/1024 pixel into whole pixels. Column 102, cell 3 and offset 5120 give
    // 52224 + 96 + 5 = 52325.
    nRx = Wrap32Add(Wrap32Add(col * MWD::REGION_PIXEL_WIDTH, ShiftRightArith(nDx, 10)), Wrap32Mul(nX, MWD::CELL_WIDTH));
    nRy =
        Wrap32Add(Wrap32Add(row * MWD::REGION_PIXEL_HEIGHT, ShiftRightArith(nDy, 10)), Wrap32Mul(nY, MWD::CELL_HEIGHT));
}

void MapWorld::Map2Mps(int32_t nRx, int32_t nRy, int32_t nX, int32_t nY, int32_t nDx, int32_t nDy, int32_t& pnX,
                       int32_t& pnY) const {
    // Here nRx and nRy are a region's column and row counted from the world's origin, not from the
    // map's first region, and nothing is range-checked. Column 102 and cell 3 give (3 + 1632) * 32
    // = 52320.
    pnX = Wrap32Add(Wrap32Mul(Wrap32Add(nX, Wrap32Mul(nRx, MWD::REGION_GRID_WIDTH)), MWD::CELL_WIDTH),
                    ShiftRightArith(nDx, 10));
    pnY = Wrap32Add(Wrap32Mul(Wrap32Add(nY, Wrap32Mul(nRy, MWD::REGION_GRID_HEIGHT)), MWD::CELL_HEIGHT),
                    ShiftRightArith(nDy, 10));
}

void MapWorld::GetMpsByLocalPosition(platform::Vec3 v3Position, int32_t& nMpsX, int32_t& nMpsY) const {
    // Reverses GetLocalPositionByMps: 100 map pixels per local unit across, 200 down, with y
    // flipped because local y grows upwards. With a first region row of 10, local y -1.5 gives
    // 10240 + 300 = 10540.
    nMpsX = Wrap32Add(TruncToInt32(v3Position.x * 100.0f), Wrap32Mul(m_nRegionBeginX, MWD::REGION_PIXEL_WIDTH));
    nMpsY = Wrap32Sub(Wrap32Mul(m_nRegionBeginY, MWD::REGION_PIXEL_HEIGHT), TruncToInt32(v3Position.y * 200.0f));
}

void MapWorld::GetPositionMiniMapByLocalPosition(platform::Vec3 v3Position, int32_t& nMnX, int32_t& nMnY) const {
    // Measured from the map's own top-left corner, so the first region is not added. Local (8, -8)
    // gives 800 / 16 = 50 and 1600 / 32 = 50.
    nMnX = TruncToInt32(v3Position.x * 100.0f) / 16;
    nMnY = Wrap32Neg(TruncToInt32(v3Position.y * 200.0f)) / 32;
}

float MapWorld::GetIncreaseYLocalPositionByMpsZ(int32_t nMpsZ) const {
    // Multiplying before the shift keeps the fraction: 100 becomes 88700 >> 10 = 86, so 0.86 local
    // units.
    return static_cast<float>(ShiftRightArith(Wrap32Mul(nMpsZ, 887), 10)) / 100.0f;
}

int32_t MapWorld::GetDistance(int32_t nRx1, int32_t nRy1, int32_t nRx2, int32_t nRy2) const {
    return GameMath::g_GetDistance(nRx1, nRy1, nRx2, nRy2);
}

void MapWorld::LogRegion(const char* strLine, int32_t nMpsX, int32_t nMpsY, int32_t nR) {
    Log::Line(strLine, nMpsX, ",", nMpsY, ",", nR);
}

void MapWorld::LogOutside(int32_t nMpsX, int32_t nMpsY) { Log::Line("Loi MapWorld  GetRef ", nMpsX, ",", nMpsY); }

// ---- characters ----

platform::GameObject* MapWorld::FindNpc(int32_t nMpsX, int32_t nMpsY, platform::GameObject* goNpc,
                                        int32_t nrRelation) const {
    // The count in the character grid spares the pool walk for an empty cell. A character that was
    // not entered with AddRef is therefore not found in a cell whose count is 0.
    if (GetRef(nMpsX, nMpsY, obj_npc) == 0) return nullptr;
    int32_t nR, nX, nY, nDx, nDy;
    Mps2Map(nMpsX, nMpsY, nR, nX, nY, nDx, nDy);
    MainCoreShell* shell = m_scMainCoreShell.Get();
    if (nR == -1 || !shell) return nullptr;
    // Regions are whole numbers of cells, so two points of the map share a cell exactly when
    // they share its column and row of 32 map pixels; a character off the map has another
    // column or row, or a negative coordinate, which read unsigned lies beyond every column.
    // Missiles ask this for many cells every step.
    // Seen by no character, everybody relates as none.
    const Npc* npcFrom = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    // Signed division would put -1 into column 0; read unsigned it lands in column 134217727,
    // which no valid coordinate reaches.
    const uint32_t uCellX = static_cast<uint32_t>(nMpsX) / MapWorldDef::CELL_WIDTH;
    const uint32_t uCellY = static_cast<uint32_t>(nMpsY) / MapWorldDef::CELL_HEIGHT;
    for (Npc* npc : shell->PooledNpcs()) {
        if (!npc || static_cast<uint32_t>(npc->m_nMpsX) / MapWorldDef::CELL_WIDTH != uCellX ||
            static_cast<uint32_t>(npc->m_nMpsY) / MapWorldDef::CELL_HEIGHT != uCellY ||
            !npc->gameObject()->ActiveSelf())
            continue;
        // The relation is asked from goNpc towards the candidate, and only once cell and active
        // state match. goNpc itself is not skipped, so it can be the result if the mask admits its
        // relation to itself.
        const int32_t nr = npcFrom ? shell->GetRelation(*npcFrom, *npc) : relation_none;
        if ((nrRelation & nr) != 0) return npc->gameObject();
    }
    return nullptr;
}
