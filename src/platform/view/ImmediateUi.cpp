/*
 * Gathers labels in one shared list and one shared text buffer until MoveInto passes them on and
 * empties both. Nothing locks them, so the calls belong on one thread.
 */
#include "platform/view/ImmediateUi.h"

#include "platform/render/DrawList.h"

namespace platform {

namespace {

struct Pending {
    RectF rect;
    ST_TextStyle style;
    size_t begin = 0;
    size_t length = 0;
};

// Kept with their capacity from frame to frame, so an overlay label allocates nothing.
struct Labels {
    Labels() {
        items.reserve(32);
        text.reserve(1024);
    }
    std::vector<Pending> items;
    std::string text;
};

Labels& Current() {
    static Labels labels;
    return labels;
}

}  // namespace

void ImmediateUi::Label(const RectF& pixelRect, const ST_TextStyle& style, std::string_view text) {
    Labels& l = Current();
    // The entry comes before the append, as begin is the buffer's length so far: after "abc", "de"
    // gets begin 3, length 2.
    l.items.push_back(Pending{pixelRect, style, l.text.size(), text.size()});
    l.text.append(text);
}

void ImmediateUi::MoveInto(DrawList& list) {
    Labels& l = Current();
    for (const Pending& p : l.items)
        list.AddScreenLabel(p.rect, p.style, std::string_view(l.text).substr(p.begin, p.length));
    l.items.clear();
    l.text.clear();
}

size_t ImmediateUi::Count() { return Current().items.size(); }

}  // namespace platform
