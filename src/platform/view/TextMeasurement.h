#pragma once

#include "platform/text/ITextMeasure.h"

namespace platform {

// The text measurer of the running client, for code that sizes panels to their text without
// holding the renderer. None until the shell installs one (tests and runs without a
// renderer), and none again once the renderer goes away.
class TextMeasurement {
public:
    static void Install(ITextMeasure* measure);
    static void Uninstall(ITextMeasure* measure);
    static ITextMeasure* Current();
};

}  // namespace platform
