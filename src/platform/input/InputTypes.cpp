#include "platform/input/InputTypes.h"

#include <cstring>

namespace platform {

void ST_InputEvent::SetText(std::string_view value) {
    size_t n = value.size() < kTextCapacity ? value.size() : kTextCapacity;
    // Never end inside a character: step back over continuation bytes of a cut sequence.
    if (n < value.size())
        while (n > 0 && (static_cast<uint8_t>(value[n]) & 0xC0u) == 0x80u) --n;
    if (n > 0) std::memcpy(text, value.data(), n);
    textLength = static_cast<uint8_t>(n);
}

}  // namespace platform
