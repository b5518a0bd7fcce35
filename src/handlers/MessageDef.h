#pragma once

#include <cstdint>

#include "core/MainNetAgent.h"
#include "core/WireSize.h"

// Server messages described once: one row per code gives its length (taken from its record),
// its record and its handler. The network agent builds its message size table and its handler
// table from the rows of every message family, and the message walk's fuzz dictionary is made
// from them. Never instantiated.
class MessageDef {
public:
    MessageDef() = delete;
};

// How the message walk finds a message's length.
enum EN_MessageLength : int32_t {
    ml_Fixed = 0,  // the size of its record, code byte included
    ml_Variable = 1,  // the 16-bit count after the code byte, plus one
};

struct ST_MessageRow {
    int32_t nProtocol = 0;
    EN_MessageLength enLength = ml_Variable;
    // Fixed: the message's length. Variable: the length of its largest form, 0 when the client
    // knows no record for it.
    int32_t nRecordSize = 0;
    MainNetAgent::ProtocolProcessFunc fcFunc = nullptr;
};

// A message of fixed length: the wire size of its record.
template <WireRecord T>
constexpr ST_MessageRow FixedMessage(int32_t nProtocol, MainNetAgent::ProtocolProcessFunc fcFunc = nullptr) {
    return {nProtocol, ml_Fixed, static_cast<int32_t>(WireSize<T>()), fcFunc};
}

// A message that carries its own length, with T its largest form.
template <WireRecord T>
constexpr ST_MessageRow VariableMessage(int32_t nProtocol, MainNetAgent::ProtocolProcessFunc fcFunc = nullptr) {
    return {nProtocol, ml_Variable, static_cast<int32_t>(WireSize<T>()), fcFunc};
}

// A message that carries its own length and whose record the client does not know.
constexpr ST_MessageRow VariableMessage(int32_t nProtocol) { return {nProtocol, ml_Variable, 0, nullptr}; }
