#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace demo {

// The two demo maps, described once: their extent in regions, the walls round the edge and
// the obstacles inside (cells in the world's cell numbering, 32 map pixels each), where a
// character enters, and the characters that live there with the loops they keep to. The
// barrier file, the map scene, the mini-map and the painted ground are made from this, and
// the demo server moves its characters by it, so the loops lie on free cells of the very
// grid the client loads.
class DemoMap {
public:
    struct ST_Point {
        int32_t nX = 0;  // map pixels
        int32_t nY = 0;
    };
    // Cells x0..x1, y0..y1 inclusive. A rounded block has its four corner cells cut on the
    // diagonal, the outer half free.
    struct ST_Block {
        int32_t nX0, nY0, nX1, nY1;
        bool bRounded = false;
    };
    enum class EN_ACTOR { Monster, Player, Dialog };
    struct ST_Actor {
        EN_ACTOR kind;
        int32_t nSetting;  // a settings row, or a player template (-1 man, -2 woman)
        int32_t nLevel;
        int32_t nSeries;
        int32_t nLife;
        std::string_view strName;  // UTF-8
        bool bRun;  // runs its loop rather than walking it
        bool bStrikesBack;  // answers a hit with a hit
        std::vector<ST_Point> aLoop;  // the first point is where it appears
    };

    int32_t nId;
    std::string_view strFile;  // completes the names of the map's bundles and scene
    std::string_view strName;  // UTF-8
    int32_t nLeft, nTop, nRight, nBottom;  // regions, inclusive
    std::vector<ST_Block> aBlocks;
    ST_Point stSpawn;
    std::vector<ST_Actor> aActors;
    std::vector<ST_Point> aCampfires;

    static std::span<const DemoMap> All();
    static const DemoMap* Find(int32_t nId);
    // The centre of a cell, in map pixels.
    static ST_Point Cell(int32_t cx, int32_t cy) { return {cx * 32 + 16, cy * 32 + 16}; }

    int32_t RegionsWide() const { return nRight - nLeft + 1; }
    int32_t RegionsHigh() const { return nBottom - nTop + 1; }
    // The map's edges in map pixels (right and bottom exclusive) and in cells.
    int32_t PixelLeft() const { return nLeft * 512; }
    int32_t PixelTop() const { return nTop * 1024; }
    int32_t PixelRight() const { return (nRight + 1) * 512; }
    int32_t PixelBottom() const { return (nBottom + 1) * 1024; }
    int32_t CellLeft() const { return nLeft * 16; }
    int32_t CellTop() const { return nTop * 32; }
    int32_t CellRight() const { return (nRight + 1) * 16; }
    int32_t CellBottom() const { return (nBottom + 1) * 32; }

    // The barrier value of a cell (kind in bits 0..3, type in bits 4..7); 0 free.
    int32_t BarrierAt(int32_t cx, int32_t cy) const;
    // Whether a point lies on the map in a cell without an obstacle.
    bool IsFree(int32_t nX, int32_t nY) const;
    // The barrier file: its head, then one value per cell in the client's cell order.
    std::vector<uint8_t> BarrierFile() const;
};

}  // namespace demo
