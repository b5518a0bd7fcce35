#pragma once

#include <span>

#include "handlers/MessageDef.h"

// Chat and dialog: talk, chat lines and friends, the script dialogs of non-player characters
// and the message and choice boxes.
class ChatDialogMessages {
public:
    ChatDialogMessages() = delete;

    static std::span<const ST_MessageRow> Rows();
};
