/*
 * Holds a copy of a character under its ticket's value from Issue until the Redeem that takes it
 * out.
 */
#include "devserver/TicketBook.h"

#include "devlink/WireMessages.h"

namespace devserver {

TicketBook::Key TicketBook::KeyOf(const ST_GUID& ticket) {
    uint64_t tail = 0;
    // The first byte ends up highest: a Data4 of six zeros, 01, 02 gives 0x0102.
    for (uint8_t b : ticket.Data4) tail = (tail << 8) | b;
    return {ticket.Data1, ticket.Data2, ticket.Data3, tail};
}

ST_GUID TicketBook::Issue(const ST_DevCharacter& character) {
    const ST_GUID ticket = devlink::WireMessages::Ticket(m_uNext++);
    m_mapOpen[KeyOf(ticket)] = character;
    return ticket;
}

std::optional<ST_DevCharacter> TicketBook::Redeem(const ST_GUID& ticket) {
    const auto it = m_mapOpen.find(KeyOf(ticket));
    if (it == m_mapOpen.end()) return std::nullopt;
    ST_DevCharacter character = it->second;
    m_mapOpen.erase(it);
    return character;
}

}  // namespace devserver
