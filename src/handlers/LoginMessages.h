#pragma once

#include <span>

#include "handlers/MessageDef.h"

// The login phase and the link itself: the login server's replies, the hand-over to a game
// server and the change of game server, the ping in both directions, and the link's own codes.
class LoginMessages {
public:
    LoginMessages() = delete;

    static std::span<const ST_MessageRow> Rows();
};
