/*
 * Takes a client from its first connection to the hand-over to a game server. OnFrame counts each
 * non-empty message by its first byte and passes it to the login, creation or selection handler. A
 * login that succeeds ties the connection to an account name in m_mapSignedIn; creation and
 * selection look that up first and do nothing without it. Characters are kept by account name, so
 * they outlive the connection, and selection leaves a copy of one in the shared TicketBook for a
 * game server to redeem.
 */
#include "devserver/LoginService.h"

#include <algorithm>

#include "core/GameDef.h"
#include "devlink/WireMessages.h"
#include "devserver/DevPeer.h"
#include "platform/Log.h"

namespace devserver {

namespace {

using devlink::WireMessages;
constexpr int32_t LOGIN_R_SUCCESS = 1;
constexpr int32_t LOGIN_R_ACCOUNT_OR_PASSWORD_ERROR = 3;
constexpr size_t MAX_ROLES = 3;

// Printable ASCII, one to 31 characters: what the account field can carry back unchanged.
bool WellFormed(std::string_view text) {
    // A space fails, and so does a byte from 0x80 up: as a signed char it is negative, as an
    // unsigned one it is not below 127.
    return !text.empty() && text.size() < 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

// A character name: one to 31 bytes of 8-bit text without controls.
bool NameWellFormed(std::string_view text) {
    // Without the cast a byte such as 0xB5 would be -75 where char is signed, and the name would
    // be refused as holding a control.
    return !text.empty() && text.size() < 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= ' '; });
}

}  // namespace

LoginService::LoginService(TicketBook& tickets, std::function<uint16_t()> gamePort)
    : m_tbTickets(tickets), m_fnGamePort(std::move(gamePort)) {}

void LoginService::OnOpen(DevPeer& peer) {
    peer.SendKeys();
    peer.Reader().ExpectScrambled(1);
}

// The map is keyed by the peer's address, so an entry left behind could sign in a later peer
// created at the same address.
void LoginService::OnClosed(DevPeer& peer) { m_mapSignedIn.erase(&peer); }

// Null for an account that has not logged in yet. Accounts are not erased and map nodes stay in
// place, so the pointer stays good while the service lives.
const std::vector<ST_DevCharacter>* LoginService::Characters(const std::string& account) const {
    const auto it = m_mapAccounts.find(account);
    return it == m_mapAccounts.end() ? nullptr : &it->second;
}

void LoginService::OnFrame(DevPeer& peer, const devlink::ClientFrameReader::ST_Frame& frame) {
    const std::span<const uint8_t> payload = frame.Payload();
    if (payload.empty()) return;
    ++m_aUReceived[payload[0]];
    switch (payload[0]) {
        case c2s_login:
            // This record is decoded without the code byte, the other two with it.
            AccountLogin(peer, payload.subspan(1));
            break;
        case c2s_newplayer:
            NewCharacter(peer, payload);
            break;
        case c2s_dbplayerselect:
            Select(peer, payload);
            break;
        default:
            break;  // the login server answers nothing else
    }
}

void LoginService::AccountLogin(DevPeer& peer, std::span<const uint8_t> record) {
    const auto login = WireMessages::Decode<ST_KLoginAccountInfo>(record);
    const std::string account(WireMessages::TextOf(login.Account));
    const std::string_view digest = WireMessages::TextOf(login.Password.szPassword);
    if (!WellFormed(account) || digest.size() != 32) {
        platform::Log::Write("Loi LoginService AccountLogin WellFormed(account) && digest.size() == 32");
        peer.Say(WireMessages::LoginResult(LOGIN_R_ACCOUNT_OR_PASSWORD_ERROR));
        // The client keeps this connection for another try, which comes scrambled again.
        peer.Reader().ExpectScrambled(1);
        return;
    }
    // Only a name seen for the first time gets the starting pair; a later login finds the list as
    // it was left, with created characters.
    auto [it, fresh] = m_mapAccounts.try_emplace(account);
    if (fresh) {
        it->second.push_back({account, "KiemKhach", 1, series_metal, 10});
        it->second.push_back({account, "TieuMuoi", 0, series_water, 8});
    }
    m_mapSignedIn[&peer] = account;
    peer.Say(WireMessages::LoginResult(LOGIN_R_SUCCESS));
    SendList(peer, it->second);
}

void LoginService::NewCharacter(DevPeer& peer, std::span<const uint8_t> payload) {
    const auto signedIn = m_mapSignedIn.find(&peer);
    if (signedIn == m_mapSignedIn.end()) return;
    const auto request = WireMessages::Decode<ST_TProcessDataNewPlayer>(payload);
    const ST_NEW_PLAYER_COMMAND& c = request.stNewPlayerCommand;
    const std::string name(WireMessages::TextOf(c.m_szName));
    std::vector<ST_DevCharacter>& characters = m_mapAccounts[signedIn->second];
    // Names are compared within this account only, as every new account starts with the same two.
    const bool taken =
        std::any_of(characters.begin(), characters.end(), [&](const ST_DevCharacter& x) { return x.strName == name; });
    // A new account holds 2 characters, so one creation passes (2 < 3) and the next is refused (3
    // < 3 fails).
    if (NameWellFormed(name) && !taken && characters.size() < MAX_ROLES && c.m_btRoleNo <= 1 &&
        c.m_btSeries < series_num)
        characters.push_back({signedIn->second, name, c.m_btRoleNo, c.m_btSeries, 1});
    else platform::Log::Write("Loi LoginService NewCharacter NameWellFormed(name) && !taken && characters.size() < 3");
    // A refused request is answered too, with the unchanged list.
    SendList(peer, characters);
}

void LoginService::Select(DevPeer& peer, std::span<const uint8_t> payload) {
    const auto signedIn = m_mapSignedIn.find(&peer);
    if (signedIn == m_mapSignedIn.end()) return;
    const auto select = WireMessages::Decode<ST_tagDBSelPlayer>(payload);
    const std::string_view name = WireMessages::TextOf(select.szRoleName);
    const std::vector<ST_DevCharacter>& characters = m_mapAccounts[signedIn->second];
    const auto it =
        std::find_if(characters.begin(), characters.end(), [&](const ST_DevCharacter& x) { return x.strName == name; });
    if (it == characters.end()) {
        platform::Log::Write("Loi LoginService Select it != characters.end()");
        return;
    }
    // The port is asked for at each selection, not stored at construction.
    peer.Say(WireMessages::NotifyPlayerLogin({127, 0, 0, 1}, m_fnGamePort(), m_tbTickets.Issue(*it)));
}

void LoginService::SendList(DevPeer& peer, const std::vector<ST_DevCharacter>& characters) {
    std::vector<WireMessages::ST_Role> roles;
    for (const ST_DevCharacter& c : characters) roles.push_back({c.strName, c.nSex, c.nSeries, c.nLevel});
    peer.Say(WireMessages::RoleList(roles));
}

}  // namespace devserver
