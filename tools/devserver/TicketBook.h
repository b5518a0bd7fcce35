#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "core/ProtocolDef.h"

namespace devserver {

// A character as the servers pass it on: the login server hands it to a game server, a game
// server to the other at a server change.
struct ST_DevCharacter {
    std::string strAccount;
    std::string strName;  // 8-bit text, as the client sends it
    uint8_t nSex = 0;
    uint8_t nSeries = 0;
    uint8_t nLevel = 1;
};

// The tickets of hand-overs not yet used: each admits one logic login, once.
class TicketBook {
public:
    ST_GUID Issue(const ST_DevCharacter& character);
    std::optional<ST_DevCharacter> Redeem(const ST_GUID& ticket);
    size_t Open() const { return m_mapOpen.size(); }

private:
    using Key = std::tuple<uint32_t, uint16_t, uint16_t, uint64_t>;
    static Key KeyOf(const ST_GUID& ticket);

    uint32_t m_uNext = 1;
    std::map<Key, ST_DevCharacter> m_mapOpen;
};

}  // namespace devserver
