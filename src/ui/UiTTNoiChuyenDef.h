#pragma once

#include <cstdint>

// Constants of the dialog panel. Never instantiated.
class UiTTNoiChuyenDef {
public:
    UiTTNoiChuyenDef() = delete;

    // The most parts of a dialog text: the text itself and at most nine options.
    static constexpr int32_t MAX_NUM_CONTENT_UI_TT_NOI_CHUYEN = 10;
};
