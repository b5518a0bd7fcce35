// Feeds arbitrary bytes to the map as its barrier file, as a damaged or hostile file inside a
// map bundle would arrive, then takes points, cell positions and steps from the same bytes
// through every conversion, obstacle test and grid operation of the map. No crash, hang or
// sanitizer report; the occupancy counts stay within 0..255, a point on the map converts to
// a cell position and back to itself, and an obstacle test gives 0..15 or 255.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/WireReader.h"
#include "core/Wrap32.h"
#include "platform/Log.h"
#include "world/MapWorld.h"

namespace {

// Values taken from the input round and round, so every input drives the same number of
// operations whatever its length.
class Feed {
public:
    explicit Feed(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    int32_t Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return static_cast<int32_t>(v);
    }
    uint8_t Byte() {
        if (m_bytes.empty()) return 0;
        const uint8_t b = m_bytes[m_pos % m_bytes.size()];
        ++m_pos;
        return b;
    }
    // Mostly points near the map, at times anything at all.
    int32_t Near(int32_t base, int32_t span) {
        const int32_t v = Int();
        if ((Byte() & 7) == 0) return v;
        return static_cast<int32_t>(static_cast<int64_t>(base) + (static_cast<int64_t>(v) % span));
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckBarrier(uint8_t v) { Check(v <= 15 || v == MapWorld::BARRIER_OFF_MAP); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::span<const uint8_t> bytes(data, size);
    MapWorld map;
    if (size >= 4) {
        // The map id the loader was asked for: the file's own, or another.
        WireReader id(bytes.first(4));
        id(map.m_nSubWorldID);
        if (size % 3 == 0) map.m_nSubWorldID = Wrap32Add(map.m_nSubWorldID, 1);
    }
    map.LoadMapBarrier(bytes);

    const int32_t left = map.m_nRegionBeginX * 512;
    const int32_t top = map.m_nRegionBeginY * 1024;
    const int32_t spanX = map.m_nWorldRegionWidth * 512 + 64;
    const int32_t spanY = map.m_nWorldRegionHeight * 1024 + 64;
    Feed feed(bytes.size() > 20 ? bytes.subspan(20) : bytes);
    for (int op = 0; op < 256; ++op) {
        const int32_t x = feed.Near(left - 32, spanX);
        const int32_t y = feed.Near(top - 32, spanY);
        switch (feed.Byte() % 8) {
            case 0: {
                int32_t r, cx, cy, dx, dy, bx, by;
                map.Mps2Map(x, y, r, cx, cy, dx, dy);
                if (r >= 0) {
                    map.Map2Mps(r, cx, cy, dx, dy, bx, by);
                    Check(bx == x && by == y);
                }
                map.Map2Mps(feed.Int(), feed.Int(), feed.Int(), feed.Int(), feed.Int(), feed.Int(), bx, by);
                map.Map2Mps(feed.Int(), feed.Int(), feed.Int(), feed.Int(), feed.Int(), bx, by);
                break;
            }
            case 1:
            case 2: {
                const int32_t kind = feed.Byte() % 4;
                const int32_t times = feed.Byte();
                for (int i = 0; i < times; ++i) {
                    if (op & 1) map.AddRef(x, y, kind);
                    else map.DecRef(x, y, kind);
                }
                const int32_t n = map.GetRef(x, y, kind);
                Check(n >= 0 && n <= 255);
                break;
            }
            case 3:
                CheckBarrier(map.TestBarrier(x, y));
                CheckBarrier(map.GetBarrier(feed.Int() % 16, feed.Int(), feed.Int(), feed.Int(), feed.Int()));
                CheckBarrier(map.GetBarrierMin(feed.Int() % 16, feed.Int(), feed.Int(), feed.Int(), feed.Int(),
                                               (feed.Byte() & 1) != 0));
                break;
            case 4:
            case 5: {
                int32_t r, cx, cy, dx, dy;
                map.Mps2Map(x, y, r, cx, cy, dx, dy);
                // Steps mostly shorter than a cell, as the movement makes them; at times not.
                const bool wild = (feed.Byte() & 15) == 0;
                const int32_t sx = wild ? feed.Int() : feed.Int() % 32768;
                const int32_t sy = wild ? feed.Int() : feed.Int() % 32768;
                if (wild) r = feed.Int();
                CheckBarrier(map.TestBarrierMin(r, cx, cy, dx, dy, sx, sy));
                CheckBarrier(map.TestBarrier(r, cx, cy, dx, dy, sx, sy));
                break;
            }
            case 6: {
                int32_t bx, by;
                const platform::Vec3 p = map.GetLocalPositionByMps(x, y);
                map.GetMpsByLocalPosition(p, bx, by);
                map.GetPositionMiniMapByLocalPosition(p, bx, by);
                const float raw = static_cast<float>(feed.Int()) / static_cast<float>((feed.Byte() | 1));
                map.GetMpsByLocalPosition({raw, -raw, 0}, bx, by);
                map.GetPositionMiniMapByLocalPosition({raw * 1e30f, raw, 0}, bx, by);
                map.GetIncreaseYLocalPositionByMpsZ(feed.Int());
                break;
            }
            default:
                Check(map.GetDistance(x, y, feed.Int(), feed.Int()) >= 0);
                Check(map.FindNpc(x, y, nullptr, feed.Int()) == nullptr);
                break;
        }
    }
    for (const auto* grid : {&map.m_aNMapNpcRef, &map.m_aNMapObjRef})
        for (int32_t n : *grid) Check(n >= 0 && n <= 255);
    return 0;
}
