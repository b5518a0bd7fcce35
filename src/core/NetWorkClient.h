#pragma once

#include "core/NetWorkClientDef.h"
#include "core/ProtocolDef.h"
#include "platform/net/ITcpLink.h"
#include "platform/net/SendRing.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

// The client's single TCP connection, to the login server or to one game server at a time.
//
// The connect, receive and send completions run on the socket layer's I/O thread; every other
// member runs on the main thread, except StopClient, which either thread may call. One lock
// guards the receive buffer and its fill count (and orders the status changes of the
// completions against StopClient and StartConnect); the status is atomic, and the keys are
// stored before the status says ns_ConnectSVSuccess.
class NetWorkClient {
public:
    static constexpr int HEAD_SIZE = static_cast<int>(WireSize<ST_HeadDataClient>());
    static constexpr int KEY_PACKET_SIZE = static_cast<int>(WireSize<ST_SendAccountBegin>());
    static constexpr int MAX_SIZE_PAYLOAD = NetWorkClientDef::MAX_SIZE_PACKET - HEAD_SIZE;
    static constexpr int SIZE_DATA_CLIENT = NetWorkClientDef::MAX_SIZE_PACKET * NetWorkClientDef::MAX_NUM_PACKET;
    // The largest server frame body: a 16-bit length that counts its own two bytes.
    static constexpr int MAX_SIZE_FRAME_BODY = 65533;

    // Makes the link the client talks through, handing it the client's completions.
    using LinkMaker = std::function<std::unique_ptr<platform::ITcpLink>(platform::ITcpLink::ST_Handlers)>;

    // Over a real socket.
    NetWorkClient();
    // Over a link of the caller's (tests and fuzz targets run the client without a socket).
    explicit NetWorkClient(const LinkMaker& makeLink);
    ~NetWorkClient();
    NetWorkClient(const NetWorkClient&) = delete;
    NetWorkClient& operator=(const NetWorkClient&) = delete;

    // Allocates (once) and zeroes every buffer; not connected, next send slot 0, keys 0.
    void Create();

    // Drops any connection and starts an asynchronous connect to a dotted IPv4 address. Returns
    // at once; WaitConnect waits for the outcome.
    void StartConnect(const std::string& strIp, int nPort);

    // Either thread: drops the connection, empties the receive buffer, zeroes the keys.
    void StopClient();

    // Zeroes the keys and the receive buffer (the read area is zeroed at every connect).
    void ClearDataAndInfo();

    // Takes the server frame at the front of the receive buffer: its body into byDataRt and
    // its length into nSize. False when no whole frame is held.
    bool ReadDataClient(std::span<uint8_t> byDataRt, int& nSize);

    // Appends nSizeAdd bytes of byAddDt to the receive buffer.
    void AddDataClient(std::span<const uint8_t> byAddDt, int nSizeAdd);

    // Puts nSizeAdd bytes of byAddDt before the bytes held.
    void AddDataClientBegin(std::span<const uint8_t> byAddDt, int nSizeAdd);

    // Moves the held bytes to the front of the receive buffer. The agent calls it once per
    // step after reading, so taking frames costs what they weigh, not what is held.
    void CompactDataClient();

    // Sends one client frame with byData's first nSize bytes as payload. True when the frame
    // was handed to the socket (nothing waits for the send).
    bool WriteDataClient(std::span<const uint8_t> byData, int nSize);
    // The same, with the login scramble over the whole frame.
    bool WriteDataClientEncrypt(std::span<const uint8_t> byData, int nSize);

    EN_NetWorkClientStatus GetStatus() const;

    // The connect wait: reads the status every 10 ms until it is ns_ConnectSVSuccess or
    // ns_ConnectError, at most `limit`. Returns the last status seen; anything else means the
    // limit passed first, and the caller counts the attempt as failed and stops it.
    EN_NetWorkClientStatus WaitConnect(std::chrono::milliseconds limit) const;

    // Bytes held in the receive buffer.
    int GetSizeDataClient() const;
    // The slot the next client frame uses.
    int GetNumWailDataSend() const;

    // The login scramble, in place over a whole frame (header included), for the kept
    // (complemented) keys of the connection.
    static void LoginScramble(std::span<uint8_t> frame, uint32_t serverKey, uint32_t clientKey);

private:
    bool Write(std::span<const uint8_t> byData, int nSize, bool bEncrypt);
    bool ReadDataClientSlow(std::span<uint8_t> byDataRt, int& nSize);

    void ConnectCallback(uint64_t connection, platform::TcpResult result);
    void ReceiveCallback(uint64_t connection, platform::TcpResult result, size_t bytes);
    void ReceiveInfoCallback(platform::TcpResult result, size_t bytes);
    void ReceiveDataCallback(platform::TcpResult result, size_t bytes);
    void SendDataCallback(uint64_t connection, platform::TcpResult result);

    // With m_lockData held.
    void StopLocked();  // any thread
    // Main thread only: empties the buffer for real, and brings the window up to date.
    void ClearLocked();
    void SyncLocked();
    bool AppendLocked(const uint8_t* bytes, int size);
    bool AppendFromSocketLocked(int from, int size);
    void BeginReceive();

    std::atomic<int32_t> m_nwNetWorkClientStatus{ns_ConnectError};

    // The receive buffer. The socket thread only ever writes past m_nSizeDataClient, under the
    // lock; the main thread takes frames from its window (the bytes held when it last took the
    // lock) without the lock, since nobody else touches those bytes. Only the main thread moves
    // or zeroes held bytes; a stop on another thread only empties the buffer logically (bumps
    // m_uClearCount), and the main thread finishes the clear the next time it takes the lock.
    // So reading a frame costs its own bytes, and the lock is taken once per step, not per frame.
    mutable std::mutex m_lockData;
    std::unique_ptr<uint8_t[]> m_byDataClient;
    int m_nSizeDataClient = 0;  // end of the bytes appended; guarded by m_lockData
    // Past this every byte is still zero, so a clear zeroes what was used, not the whole
    // buffer; guarded by m_lockData.
    int m_nDirtyEnd = 0;
    std::atomic<uint32_t> m_uClearCount{0};  // bumped under m_lockData by every clear
    int m_nPendingAdd = 0;  // received bytes that wait for room, in the read area
    int m_nPendingFrom = 0;  // where they start in the read area
    // Main thread only: the window.
    // First byte not yet taken: written by the main thread only, read by the socket thread to
    // see how much is held.
    std::atomic<int> m_nReadDataClient{0};
    int m_nWindowEnd = 0;  // end of the bytes the main thread may read without the lock
    uint32_t m_uClearSeen = 0;

    // I/O thread only.
    std::unique_ptr<uint8_t[]> m_byDataRecv;
    std::array<uint8_t, KEY_PACKET_SIZE> m_byKeyPacket{};
    ST_SendAccountBegin m_stSendAccountBegin;
    int m_nSizeKeyPacket = 0;

    std::atomic<uint64_t> m_uConnection{0};  // the connection whose completions count; written under m_lockData

    // The send ring is filled by the main thread and drained by the send completions.
    mutable std::mutex m_lockSend;
    platform::SendRing m_aByDataSend;

    // The header being built and its bytes (main thread).
    ST_HeadDataClient m_hdDataClient;
    std::array<uint8_t, HEAD_SIZE> m_bytesHDC{};

    std::atomic<uint32_t> m_ServerKey{0};
    std::atomic<uint32_t> m_ClientKey{0};

    // Last member: destroyed first, so its I/O thread is gone before the buffers it fills.
    std::unique_ptr<platform::ITcpLink> m_skClient;
};
