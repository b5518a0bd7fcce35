#include "platform/view/TextMeasurement.h"

namespace platform {

namespace {
ITextMeasure* g_measure = nullptr;
}

void TextMeasurement::Install(ITextMeasure* measure) { g_measure = measure; }

void TextMeasurement::Uninstall(ITextMeasure* measure) {
    // Only the one installed: a second renderer going away must not take the first's.
    if (g_measure == measure) g_measure = nullptr;
}

ITextMeasure* TextMeasurement::Current() { return g_measure; }

}  // namespace platform
