#pragma once

#include <cstdint>

// Constants of the TCP client. Never instantiated.
class NetWorkClientDef {
public:
    NetWorkClientDef() = delete;

    // One send-ring slot and the socket read area; a client frame is at most this long.
    static constexpr int MAX_SIZE_PACKET = 1024;
    // Send-ring slots; the receive buffer holds MAX_SIZE_PACKET x MAX_NUM_PACKET bytes.
    static constexpr int MAX_NUM_PACKET = 1024;
};

enum EN_NetWorkClientStatus : int32_t {
    ns_ConnectNon = 0,  // declared, never set
    ns_ConnectError = 1,  // not connected
    ns_Connectting = 2,  // connect started
    ns_ConnectSuccessWaitSV = 3,  // TCP connection made, key packet not yet received
    ns_ConnectSVSuccess = 4,  // key packet received: frames may be read and sent
    ns_ConnectNum = 5,  // count of the values, never set
};
