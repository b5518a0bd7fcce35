// The development server's reader of client frames and what its login and game servers make of
// each frame, under any bytes in any cuts: the reader never holds more than one partial frame
// once the whole frames are taken, a malformed front ends the connection, and no command,
// however short or wrong, makes a service crash or grow without bound.

#include <cstddef>
#include <cstdint>
#include <span>

#include "democontent/DemoIds.h"
#include "democontent/DemoMap.h"
#include "devlink/LinkFrames.h"
#include "devlink/WireMessages.h"
#include "devserver/DevPeer.h"
#include "devserver/GameService.h"
#include "devserver/LoginService.h"
#include "devserver/TicketBook.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (platform::Log::SetEcho(false), true);
    (void)quiet;
    if (size < 2) return 0;
    const bool game = (data[0] & 1) != 0;
    const size_t cut = 1 + data[1] % 64u;  // the size of each receive
    std::span<const uint8_t> rest(data + 2, size - 2);

    devserver::TicketBook tickets;
    devserver::LoginService login(tickets, [] { return uint16_t{40001}; });
    devserver::GameService world(*demo::DemoMap::Find(demo::DemoIds::MAP_FIELD), tickets,
                                 [] { return uint16_t{40002}; });
    devserver::DevPeer peer(-1, 0x12345678u, 0x9abcdef0u);
    if (game) {
        // Signed in already, so that the bytes reach the in-game commands.
        world.OnOpen(peer);
        const ST_GUID ticket = tickets.Issue({"fuzz", "fuzz", 0, 0, 1});
        devlink::ClientFrameReader::ST_Frame entry;
        entry.plain = devlink::LinkFrames::ClientFrame(devlink::WireMessages::LogicLogin(ticket), peer.ClientKey());
        world.OnFrame(peer, entry);
    } else {
        login.OnOpen(peer);
    }

    devlink::ClientFrameReader::ST_Frame frame;
    std::string why;
    while (!rest.empty() && !peer.Closing()) {
        const size_t n = std::min(cut, rest.size());
        peer.Reader().Append(rest.first(n));
        rest = rest.subspan(n);
        bool malformed = false;
        while (!peer.Closing()) {
            const auto r = peer.Reader().Next(frame, why);
            if (r == devlink::ClientFrameReader::EN_READ::More) break;
            if (r == devlink::ClientFrameReader::EN_READ::Malformed) {
                malformed = true;
                break;
            }
            if (game) world.OnFrame(peer, frame);
            else login.OnFrame(peer, frame);
        }
        if (malformed) break;
        if (peer.Reader().Held() >= devlink::LinkFrames::MAX_CLIENT_FRAME) __builtin_trap();
        if (game) world.Tick();
        peer.Outgoing().clear();
    }
    if (game) world.OnClosed(peer);
    else login.OnClosed(peer);
    return 0;
}
