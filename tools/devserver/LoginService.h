#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devlink/ClientFrameReader.h"
#include "devserver/TicketBook.h"

namespace devserver {

class DevPeer;

// The login server of the development server: any well-formed account is let in (nothing is
// stored or checked but the form), a new account starts with two characters, a creation
// request adds one, and the selection hands the character over to game server 1 with a
// ticket. Accounts live as long as the process.
class LoginService {
public:
    // Where the hand-over sends the client: the first game server's port.
    LoginService(TicketBook& tickets, std::function<uint16_t()> gamePort);

    // A new connection: the key packet, and the account login to come scrambled.
    void OnOpen(DevPeer& peer);
    // One client frame of that connection.
    void OnFrame(DevPeer& peer, const devlink::ClientFrameReader::ST_Frame& frame);
    void OnClosed(DevPeer& peer);

    // The characters of an account, for tests.
    const std::vector<ST_DevCharacter>* Characters(const std::string& account) const;
    // How many client messages with that code have come in, on every connection.
    size_t Received(uint8_t code) const { return m_aUReceived[code]; }

private:
    void AccountLogin(DevPeer& peer, std::span<const uint8_t> payload);
    void NewCharacter(DevPeer& peer, std::span<const uint8_t> payload);
    void Select(DevPeer& peer, std::span<const uint8_t> payload);
    void SendList(DevPeer& peer, const std::vector<ST_DevCharacter>& characters);

    TicketBook& m_tbTickets;
    std::function<uint16_t()> m_fnGamePort;
    std::map<std::string, std::vector<ST_DevCharacter>> m_mapAccounts;
    std::map<const DevPeer*, std::string> m_mapSignedIn;
    std::array<size_t, 256> m_aUReceived{};
};

}  // namespace devserver
