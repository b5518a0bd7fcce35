#pragma once

#include <cstdint>
#include <span>

#include "handlers/MessageDef.h"

class MainNetAgent;

// Chat and dialog: talk, chat lines and friends, the script dialogs of non-player characters
// and the message and choice boxes.
class ChatDialogMessages {
public:
    ChatDialogMessages() = delete;

    static std::span<const ST_MessageRow> Rows();

    static bool s2cScriptAction(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPlayerSendChatOneSelect(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
};
