/*
 * Turns marked-up text into a flat list of runs in one forward scan, and offers the matching
 * escape for text that must not act as markup. The scan keeps the start of the text not yet
 * emitted; at a line break or a recognised tag it flushes that stretch in the current colour and
 * then applies the tag. Colours nest on a small fixed stack whose bottom is the label's own
 * colour.
 */
#include "platform/text/RichText.h"

namespace platform {

namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";
// Deep enough for any markup a panel writes; a further open replaces the top colour (so its
// close returns one level lower), and every close pops at most to the label's own colour.
constexpr size_t kColorStackDepth = 16;

// Gives -1 for a character that is not a hex digit, which ParseHexColor uses to refuse the whole
// colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits at most keep the value within 999999, so the sum cannot overflow an int. Signs and
// spaces are refused, and out is written only on success.
bool ParseSpriteIndex(std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 6) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Serves a single Parse call. It holds a view of the text and a reference to the caller's vector,
// so both must outlive it.
class Parser {
public:
    Parser(std::string_view text, Color base, std::vector<ST_TextRun>& out) : m_text(text), m_out(out) {
        m_colors[0] = base;
    }

    // For "A<#FF0000>B</color>" the output is a run at byte 0 of length 1 in the base colour, then
    // a run at byte 10 of length 1 in red; the closing tag only lowers the stack.
    void Run() {
        size_t pos = 0;
        size_t textStart = 0;
        // The next '>' and the next line break after a '<', found once and reused by later
        // '<'s before them, so a text full of '<' costs one pass, not one per '<'.
        size_t nextClose = 0;
        size_t nextBreak = 0;
        while (pos < m_text.size()) {
            const char c = m_text[pos];
            if (c == '\n') {
                Flush(textStart, pos);
                ST_TextRun br;
                br.kind = EN_TEXT_RUN_KIND::LineBreak;
                br.begin = static_cast<uint32_t>(pos);
                m_out.push_back(br);
                // The next stretch starts after the break, so the newline byte is in no text run
                // here.
                textStart = ++pos;
                continue;
            }
            if (c != '<') {
                ++pos;
                continue;
            }
            // Once a search has returned npos there is none further on either, so it is not
            // repeated. A position at or before pos is used up and must be looked up again.
            if (nextClose != std::string_view::npos && nextClose <= pos) nextClose = m_text.find('>', pos + 1);
            if (nextBreak != std::string_view::npos && nextBreak <= pos) nextBreak = m_text.find('\n', pos + 1);
            const size_t close = nextClose;
            // A '<' with no '>' on its line is a plain character: the text goes on, and so
            // do its line breaks.
            if (close == std::string_view::npos || (nextBreak != std::string_view::npos && nextBreak < close)) {
                ++pos;
                continue;
            }
            const std::string_view tag = m_text.substr(pos + 1, close - pos - 1);
            // The constant without its angle brackets, "noparse".
            if (tag == kNoParseOpen.substr(1, kNoParseOpen.size() - 2)) {
                // The search starts after the opening tag, and nothing in between is looked at as
                // markup. With no closing tag, the rest of the text is literal.
                const size_t end = m_text.find(kNoParseClose, close + 1);
                Flush(textStart, pos);
                const size_t literalEnd = end == std::string_view::npos ? m_text.size() : end;
                Flush(close + 1, literalEnd);
                pos = end == std::string_view::npos ? m_text.size() : end + kNoParseClose.size();
                textStart = pos;
                continue;
            }
            if (ApplyTag(tag)) {
                // For a sprite this order also places the text before the icon ahead of it in the
                // list.
                Flush(textStart, pos);
                Commit();
                pos = close + 1;
                textStart = pos;
                continue;
            }
            // Only the '<' is passed over, not the whole candidate: in "<b <#FF0000>" the first
            // '<' fails, and the second is still found and sets the colour.
            ++pos;  // not markup: the '<' is a character
        }
        Flush(textStart, m_text.size());
    }

private:
    // Decides whether tag is markup; its effect is held in m_pending until Commit, so the text
    // before it is flushed in the colour it was written in.
    bool ApplyTag(std::string_view tag) {
        Color color;
        int sprite = 0;
        if (tag == "/color") {
            m_pending = Pending::Pop;
            return true;
        }
        if (tag.size() > 6 && tag.substr(0, 6) == "color=" && RichText::ParseHexColor(tag.substr(6), color)) {
            m_pending = Pending::Push;
            m_pendingColor = color;
            return true;
        }
        if (!tag.empty() && tag[0] == '#' && RichText::ParseHexColor(tag, color)) {
            m_pending = Pending::Push;
            m_pendingColor = color;
            return true;
        }
        if (tag.size() > 7 && tag.substr(0, 7) == "sprite=" && ParseSpriteIndex(tag.substr(7), sprite)) {
            m_pending = Pending::Sprite;
            m_pendingSprite = sprite;
            return true;
        }
        return false;
    }

    void Commit() {
        switch (m_pending) {
            case Pending::Push:
                // The index stops at 15, and since the first push already writes slot 1, the base
                // colour in slot 0 is never overwritten.
                if (m_depth + 1 < kColorStackDepth) ++m_depth;
                m_colors[m_depth] = m_pendingColor;
                break;
            case Pending::Pop:
                // A closing tag with nothing open is accepted as markup but leaves the base colour
                // in force.
                if (m_depth > 0) --m_depth;
                break;
            case Pending::Sprite: {
                ST_TextRun run;
                run.kind = EN_TEXT_RUN_KIND::Sprite;
                run.sprite = m_pendingSprite;
                run.color = m_colors[m_depth];
                m_out.push_back(run);
                break;
            }
            case Pending::None:
                break;
        }
        m_pending = Pending::None;
    }

    void Flush(size_t begin, size_t end) {
        // Adjacent tags or a tag at the very start leave an empty stretch, which must not become a
        // run.
        if (end <= begin) return;
        ST_TextRun run;
        run.kind = EN_TEXT_RUN_KIND::Text;
        run.begin = static_cast<uint32_t>(begin);
        run.length = static_cast<uint32_t>(end - begin);
        run.color = m_colors[m_depth];
        m_out.push_back(run);
    }

    enum class Pending { None, Push, Pop, Sprite };

    std::string_view m_text;
    std::vector<ST_TextRun>& m_out;
    // Slots 0 to m_depth are in use, and the one at m_depth colours the next run.
    Color m_colors[kColorStackDepth];
    size_t m_depth = 0;
    // Set by ApplyTag and reset by Commit, so it is None between tags.
    Pending m_pending = Pending::None;
    Color m_pendingColor;
    int m_pendingSprite = 0;
};

}  // namespace

bool RichText::ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1, so the six-digit form is opaque: "#FF8000" gives 1, 128/255 (about
    // 0.502), 0 and 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Reached only when all digits are valid, so a refused colour leaves out unchanged.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void RichText::Parse(std::string_view text, Color base, std::vector<ST_TextRun>& out) {
    out.clear();
    Parser(text, base, out).Run();
}

void RichText::AppendEscaped(std::string_view text, std::string& out) {
    for (char c : text) {
        if (c == '<') {
            // One '<' grows to 20 bytes. Since every '<' of the input is wrapped, the input cannot
            // supply a closing tag of its own to end the literal part early.
            out.append(kNoParseOpen);
            out.push_back('<');
            out.append(kNoParseClose);
        } else {
            out.push_back(c);
        }
    }
}

std::string RichText::Escape(std::string_view text) {
    std::string out;
    // Enough for text without '<'; each one found adds 19 bytes beyond this.
    out.reserve(text.size());
    AppendEscaped(text, out);
    return out;
}

}  // namespace platform
