// Label text as the renderer prepares it: TCVN3 bytes (or UTF-8) turned into UTF-8, then split
// into runs by the rich-text markup, raw and escaped the way a chat line or another player's
// name is before it reaches a label. The first input byte picks the encoding and the base
// colour's alpha; the rest is the text.
// Checked on top of the sanitizers: every run lies inside the text, runs come in order without
// overlapping and every code point of a run can be walked; every icon index, whatever its
// value, gets a box from a label's sprite set only where the set shows it; and an escaped text
// shows exactly its own characters, in the label's colour, with no icon.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/render/RenderTypes.h"
#include "platform/text/RichText.h"
#include "platform/text/Tcvn3.h"
#include "platform/text/TextStyle.h"
#include "platform/text/Utf8.h"

namespace {

using platform::EN_TEXT_RUN_KIND;
using platform::ST_TextRun;

std::vector<ST_TextRun> g_runs;

// The chat log's kind of set: a blank index 0, then a wide mark and a square one.
const platform::ST_SpriteSheet g_sprites{{platform::ST_TextSprite{},
                                          platform::ST_TextSprite{platform::TextureHandle{1}, {0, 0, 24, 20}},
                                          platform::ST_TextSprite{platform::TextureHandle{2}, {0, 0, 16, 16}}}};

bool SameColor(const platform::Color& a, const platform::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void CheckRuns(std::string_view text) {
    size_t end = 0;
    for (const ST_TextRun& run : g_runs) {
        if (run.kind == EN_TEXT_RUN_KIND::Sprite) {
            FuzzSupport::Check(run.sprite >= 0 && run.sprite <= 999999);
            const float advance = g_sprites.Advance(run.sprite, 19.0f);
            FuzzSupport::Check(run.sprite == 1 || run.sprite == 2 ? advance > 0.0f && advance <= 24.0f
                                                                  : advance == 0.0f);
            continue;
        }
        FuzzSupport::Check(run.begin >= end && run.begin <= text.size());
        if (run.kind == EN_TEXT_RUN_KIND::LineBreak) {
            FuzzSupport::Check(text[run.begin] == '\n');
            end = run.begin + 1;
            continue;
        }
        FuzzSupport::Check(run.length > 0 && run.length <= text.size() - run.begin);
        const std::string_view part = text.substr(run.begin, run.length);
        for (size_t pos = 0; pos < part.size();) {
            const size_t before = pos;
            const char32_t cp = platform::Utf8::Next(part, pos);
            FuzzSupport::Check(pos > before && pos <= part.size() && cp <= 0x10FFFF);
        }
        end = run.begin + run.length;
    }
}

// An escaped text shows as itself: its runs, with a line break for each break, give back the
// text, all in the base colour.
void CheckEscaped(std::string_view shown, std::string_view escaped, const platform::Color& base) {
    std::string joined;
    for (const ST_TextRun& run : g_runs) {
        FuzzSupport::Check(run.kind != EN_TEXT_RUN_KIND::Sprite);
        if (run.kind == EN_TEXT_RUN_KIND::LineBreak) {
            joined.push_back('\n');
            continue;
        }
        FuzzSupport::Check(SameColor(run.color, base));
        joined.append(escaped.substr(run.begin, run.length));
    }
    FuzzSupport::Check(joined == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool bTcvn3 = (data[0] & 1u) == 0;
    const platform::Color base{1.0f, 1.0f, 1.0f, static_cast<float>(data[0] >> 1) / 127.0f};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // The label's text as the renderer holds it.
    std::string text;
    if (bTcvn3) {
        platform::Tcvn3::AppendUtf8(bytes, text);
        for (const char c : text) FuzzSupport::Check(c != '\0');
    } else {
        text.assign(bytes);
    }
    platform::RichText::Parse(text, base, g_runs);
    CheckRuns(text);

    // The same text escaped first, as a name or a chat line is; escaping works on the 8-bit
    // bytes and on UTF-8 alike.
    std::string escapedBytes = platform::RichText::Escape(bytes);
    std::string escaped;
    if (bTcvn3) platform::Tcvn3::AppendUtf8(escapedBytes, escaped);
    else escaped = std::move(escapedBytes);
    platform::RichText::Parse(escaped, base, g_runs);
    CheckRuns(escaped);
    CheckEscaped(text, escaped, base);
    return 0;
}
