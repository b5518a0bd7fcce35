// The frame choices of the sprite layers and the ground objects over frame tables and counts
// from bytes: a character sheet's frame for every direction, a ground object's frame for its
// time, direction and drop. Neither divides by zero, overflows or names a frame outside the
// frame list it chose from, and only a drop ever ends.
//
// Input: 28 bytes of counts (T, C, direction, frame count, direction count, interval, time as
// little-endian 32-bit values), one byte of flags, then a frame table: JSON text when flag
// bit 0 is set, else a frame count and a direction count as two more 32-bit values.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "data/GameTableParser.h"
#include "platform/Log.h"
#include "world/NpcRes.h"
#include "world/NpcResDef.h"
#include "world/ObjDropDef.h"
#include "world/ObjDropRes.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint32_t U32() {
        uint32_t v = 0;
        for (int s = 0; s < 32; s += 8) v |= static_cast<uint32_t>(at < size ? data[at++] : 0) << s;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint8_t U8() { return at < size ? data[at++] : 0; }
};

void CharacterFrames(size_t nFrames, int32_t nNumDir, int32_t T, int32_t C) {
    for (int32_t D = -1; D <= NpcResDef::SHEET_DIRECTIONS; ++D) {
        const int32_t F = NpcRes::FrameIndex(nFrames, T, C, D);
        Check(F == -1 || (F >= 0 && static_cast<size_t>(F) < nFrames));
        if (D < 0 || D >= NpcResDef::SHEET_DIRECTIONS || T == 0) Check(F == -1);
    }
    static_cast<void>(nNumDir);
}

void GroundFrames(size_t nFrames, int32_t nNumDir, int32_t nFrameCount, int32_t nDirCount, uint32_t uInterval,
                  uint32_t uTime, int32_t nDir) {
    for (bool bCheck : {false, true}) {
        const ObjDropRes::ST_FrameChoice c =
            ObjDropRes::ChooseFrame(nFrames, nNumDir, nFrameCount, nDirCount, uInterval, uTime, nDir, bCheck);
        Check(c.nFrame == -1 || (c.nFrame >= 0 && static_cast<size_t>(c.nFrame) < nFrames));
        Check(!c.bDropEnds || (bCheck && c.nFrame == -1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    static_cast<void>(quiet);

    Reader in{data, size};
    const int32_t T = in.I32();
    const int32_t C = in.I32();
    const int32_t nDir = in.I32();
    const int32_t nFrameCount = in.I32();
    const int32_t nDirCount = in.I32();
    const uint32_t uInterval = in.U32();
    const uint32_t uTime = in.U32();
    const uint8_t flags = in.U8();

    if (flags & 1) {
        const std::span<const uint8_t> text(data + in.at, size - in.at);
        ST_NpcResNormalTypeTextureData character;
        std::string error;
        if (GameTableParser::Parse(text, character, error))
            for (const ST_NpcResNormalTypeActionTextureData& action : character.aStNpcResNormalTypeActionTextureData)
                CharacterFrames(action.aStNpcResNormalTypeActionFrameTextureData.size(), action.nNumDir, T, C);
        ST_ObjDropResTextureData ground;
        if (GameTableParser::Parse(text, ground, error))
            GroundFrames(ground.aStObjDropResFrameTextureData.size(), ground.nNumDir, nFrameCount, nDirCount, uInterval,
                         uTime, nDir);
        return 0;
    }
    // Frame lists of any length, without a list to hold them.
    const size_t nFrames = in.U32();
    const int32_t nNumDir = in.I32();
    CharacterFrames(nFrames, nNumDir, T, C);
    GroundFrames(nFrames, nNumDir, nFrameCount, nDirCount, uInterval, uTime, nDir);
    return 0;
}
