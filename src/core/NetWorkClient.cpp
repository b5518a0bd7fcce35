/*
 * Keeps one TCP connection to a server and turns its byte stream into length-prefixed frames.
 * After a connect, the first bytes received form a key packet; only then does the status allow
 * writing, and all later bytes go to the receive buffer. Socket completions append to that buffer
 * under m_lockData, while the main thread reads a window of it, mostly without the lock, and alone
 * may move its bytes. Outgoing frames pass through a ring guarded by m_lockSend, one write at a
 * time. Create must come before StartConnect, and where both locks are held, m_lockData is taken
 * first.
 */
#include "core/NetWorkClient.h"

#include "core/GameMath.h"
#include "core/ProtocolDef.h"
#include "platform/Log.h"
#include "platform/net/TcpConnection.h"

#include <algorithm>
#include <cstring>
#include <thread>

using platform::Log;
using platform::TcpResult;

namespace {

// Wire fields are little-endian whatever the host is.
uint16_t ReadLe16(const uint8_t* p) {
    // The low byte comes first: bytes 0x05 0x01 give 0x0105, which is 261.
    return static_cast<uint16_t>(static_cast<uint16_t>(p[0]) | (static_cast<uint16_t>(p[1]) << 8));
}

}  // namespace

// Uses a real TCP connection. The other constructor accepts any maker of an ITcpLink, so the same
// logic can run over a different link.
NetWorkClient::NetWorkClient()
    : NetWorkClient([](platform::ITcpLink::ST_Handlers handlers) -> std::unique_ptr<platform::ITcpLink> {
          return std::make_unique<platform::TcpConnection>(std::move(handlers));
      }) {}

// The three handlers are given in the order connect, receive, send. They capture this, so the
// object must stay at the same address for as long as the link can call back.
NetWorkClient::NetWorkClient(const LinkMaker& makeLink)
    : m_skClient(makeLink({[this](uint64_t c, TcpResult r) { ConnectCallback(c, r); },
                           [this](uint64_t c, TcpResult r, size_t n) { ReceiveCallback(c, r, n); },
                           [this](uint64_t c, TcpResult r) { SendDataCallback(c, r); }})) {}

// Runs before the members are destroyed, while the locks and buffers used by the handlers still
// exist.
NetWorkClient::~NetWorkClient() { m_skClient->Shutdown(); }

// Allocates the buffers on the first call and returns everything to the unconnected state. A
// repeated call keeps the existing buffers and only resets their use.
void NetWorkClient::Create() {
    std::lock_guard lock(m_lockData);
    if (!m_byDataClient) m_byDataClient = std::make_unique<uint8_t[]>(SIZE_DATA_CLIENT);
    if (!m_byDataRecv) m_byDataRecv = std::make_unique<uint8_t[]>(NetWorkClientDef::MAX_SIZE_PACKET);
    {
        std::lock_guard sendLock(m_lockSend);
        m_aByDataSend.Create(NetWorkClientDef::MAX_SIZE_PACKET, NetWorkClientDef::MAX_NUM_PACKET);
    }
    m_hdDataClient = ST_HeadDataClient{};
    m_bytesHDC.fill(0);
    m_skClient->Stop();
    // Zero stands for no connection. A completion that was waiting for m_lockData then finds that
    // its id no longer matches and does nothing.
    m_uConnection.store(0);
    ClearLocked();
    m_nwNetWorkClientStatus.store(ns_ConnectError, std::memory_order_release);
}

// Starts a connect and returns without waiting for it; WaitConnect or GetStatus tells the outcome.
// Received data, keys and queued frames of the previous connection are dropped first, so nothing
// of them reaches the new one.
void NetWorkClient::StartConnect(const std::string& strIp, int nPort) {
    Log::Write("Start Client !");
    std::lock_guard lock(m_lockData);
    if (!m_byDataClient) {
        Log::Write("Loi NetWorkClient StartConnect m_byDataClient == null");
        m_nwNetWorkClientStatus.store(ns_ConnectError, std::memory_order_release);
        return;
    }
    ClearLocked();
    {
        std::lock_guard sendLock(m_lockSend);
        m_aByDataSend.DropQueued();
    }
    const bool bPortOk = nPort > 0 && nPort <= 65535;
    // The range is checked before the cast, which would otherwise wrap: 70000 would silently
    // become port 4464. A bad port gives id 0 and shares the failure path below.
    const uint64_t connection = bPortOk ? m_skClient->Connect(strIp, static_cast<uint16_t>(nPort)) : 0;
    m_uConnection.store(connection);
    if (connection == 0) {
        m_skClient->Stop();
        Log::Line("Loi NetWorkClient StartConnect strIp = ", strIp, " nPort = ", nPort);
        m_nwNetWorkClientStatus.store(ns_ConnectError, std::memory_order_release);
        return;
    }
    // Set under the lock, so the completion (which takes it) always comes after.
    m_nwNetWorkClientStatus.store(ns_Connectting, std::memory_order_release);
}

void NetWorkClient::StopClient() {
    std::lock_guard lock(m_lockData);
    StopLocked();
}

// Ends the connection from whichever thread noticed the loss. The caller must hold m_lockData and
// must not hold m_lockSend, which is taken here.
void NetWorkClient::StopLocked() {
    m_skClient->Stop();
    m_uConnection.store(0);
    // Empties the buffer without touching its bytes: the main thread may be reading its window
    // right now, on any thread but its own. It finishes the clear at its next SyncLocked.
    m_ServerKey.store(0, std::memory_order_relaxed);
    m_ClientKey.store(0, std::memory_order_relaxed);
    m_nSizeDataClient = 0;
    m_nPendingAdd = 0;
    // Pairs with the acquire load in ReadDataClient: once the reader sees the new count, it leaves
    // its old window and takes the locked path. A copy already under way still reads intact bytes.
    m_uClearCount.fetch_add(1, std::memory_order_release);
    {
        // Frames queued for the lost connection would reach the next one under the wrong key.
        std::lock_guard sendLock(m_lockSend);
        m_aByDataSend.DropQueued();
    }
    m_nwNetWorkClientStatus.store(ns_ConnectError, std::memory_order_release);
    Log::Write("Stop Client !");
}

void NetWorkClient::ClearDataAndInfo() {
    std::lock_guard lock(m_lockData);
    ClearLocked();
}

// The clear for the main thread: it finishes at once through SyncLocked, which may touch the bytes
// and the window. The caller holds m_lockData.
void NetWorkClient::ClearLocked() {
    m_ServerKey.store(0, std::memory_order_relaxed);
    m_ClientKey.store(0, std::memory_order_relaxed);
    m_nSizeDataClient = 0;
    m_nPendingAdd = 0;
    m_uClearCount.fetch_add(1, std::memory_order_release);
    SyncLocked();
}

// Brings the main thread's view up to date: it completes a clear, makes room for bytes the socket
// thread could not place, then widens the read window to all that has arrived. It moves bytes and
// resets the read position, so only the main thread may call it, with m_lockData held.
void NetWorkClient::SyncLocked() {
    if (!m_byDataClient) return;
    const uint32_t clears = m_uClearCount.load(std::memory_order_relaxed);
    if (clears != m_uClearSeen) {
        // Emptied since the window was taken; nothing has been appended since, because no
        // completion counts until the next StartConnect, which syncs first.
        m_uClearSeen = clears;
        // m_nDirtyEnd marks how far the buffer has ever been written since the last wipe. After
        // 300 bytes and a clear, the size is 0 and the mark 300, so exactly those 300 bytes are
        // zeroed.
        if (m_nDirtyEnd > m_nSizeDataClient)
            std::memset(m_byDataClient.get() + m_nSizeDataClient, 0,
                        static_cast<size_t>(m_nDirtyEnd - m_nSizeDataClient));
        m_nDirtyEnd = m_nSizeDataClient;
        m_nReadDataClient.store(0, std::memory_order_relaxed);
    }
    if (m_nPendingAdd > 0) {
        // The socket thread found no room at the end and waits for this compaction.
        const int nRead = m_nReadDataClient.load(std::memory_order_relaxed);
        const int nHeld = m_nSizeDataClient - nRead;
        const int nAdd = m_nPendingAdd;
        m_nPendingAdd = 0;
        if (nAdd > SIZE_DATA_CLIENT - nHeld) {
            Log::Line("Loi NetWorkClient AddDataClient nSizeDataClient = ", nHeld, " nSizeAdd = ", nAdd);
            StopLocked();
            // This nested call cannot repeat itself: the stop has set m_nPendingAdd to 0, so it
            // only applies the clear and empties the window.
            SyncLocked();
            return;
        }
        // With a capacity of 1000, a size of 900, 400 read and 200 waiting, the 500 unread bytes
        // move to the front, the 200 follow at 500 and the size becomes 700.
        std::memmove(m_byDataClient.get(), m_byDataClient.get() + nRead, static_cast<size_t>(nHeld));
        std::memcpy(m_byDataClient.get() + nHeld, m_byDataRecv.get() + m_nPendingFrom, static_cast<size_t>(nAdd));
        m_nReadDataClient.store(0, std::memory_order_relaxed);
        m_nSizeDataClient = nHeld + nAdd;
        m_nDirtyEnd = std::max(m_nDirtyEnd, m_nSizeDataClient);
        // Must follow the copy above, because the new receive writes over the area where the
        // waiting bytes were held.
        BeginReceive();
    }
    m_nWindowEnd = m_nSizeDataClient;
}

// Takes the next whole frame and returns its body without the length field. The length counts its
// own two bytes: 05 00 followed by three bytes is a frame of 5 with a body of 3. On false, nSize
// is left unchanged. Anything unusual, including a clear, goes to the slow path, which decides
// under the lock.
bool NetWorkClient::ReadDataClient(std::span<uint8_t> byDataRt, int& nSize) {
    // The common case, a whole frame in the window, takes no lock and calls nothing but the copy.
    if (m_uClearCount.load(std::memory_order_acquire) == m_uClearSeen) {
        const int nRead = m_nReadDataClient.load(std::memory_order_relaxed);
        const int nHeld = m_nWindowEnd - nRead;
        if (nHeld >= 3) {
            const uint8_t* front = m_byDataClient.get() + nRead;
            const int nLen = ReadLe16(front);
            if (nLen > 2 && nLen <= nHeld && static_cast<size_t>(nLen - 2) <= byDataRt.size()) {
                std::memcpy(byDataRt.data(), front + 2, static_cast<size_t>(nLen - 2));
                nSize = nLen - 2;
                // Advancing the position is all that consumes a frame. The bytes stay in place,
                // and their room is regained by a later compaction.
                m_nReadDataClient.store(nRead + nLen, std::memory_order_relaxed);
                return true;
            }
        }
    }
    return ReadDataClientSlow(byDataRt, nSize);
}

bool NetWorkClient::ReadDataClientSlow(std::span<uint8_t> byDataRt, int& nSize) {
    std::lock_guard lock(m_lockData);
    if (!m_byDataClient) return false;
    // Brings in what has arrived since the window was taken, and any clear.
    SyncLocked();
    const int nRead = m_nReadDataClient.load(std::memory_order_relaxed);
    const int nHeld = m_nWindowEnd - nRead;
    // The shortest valid frame is a two-byte length and one byte of body, so fewer than 3 bytes
    // means waiting for more.
    if (nHeld < 3) return false;
    const uint8_t* front = m_byDataClient.get() + nRead;
    const int nLen = ReadLe16(front);
    if (nLen <= 2) {
        // Such a length can never be passed over, so nothing after it could be read: the
        // stream is lost, and the connection with it.
        Log::Line("Loi NetWorkClient ReadDataClient wLen = ", nLen);
        StopLocked();
        SyncLocked();
        return false;
    }
    // An incomplete frame stays in the buffer and is tried again once more bytes have arrived.
    if (nLen > nHeld) return false;
    const int nBody = nLen - 2;
    // The frame is not consumed, so a later call with a large enough span can still take it. A
    // 16-bit length allows a body of up to 65533 bytes.
    if (static_cast<size_t>(nBody) > byDataRt.size()) {
        Log::Line("Loi NetWorkClient ReadDataClient nSize = ", nBody, " byDataRt = ", byDataRt.size());
        return false;
    }
    std::memcpy(byDataRt.data(), front + 2, static_cast<size_t>(nBody));
    nSize = nBody;
    m_nReadDataClient.store(nRead + nLen, std::memory_order_relaxed);
    return true;
}

// Appends bytes from the main thread. The first sync puts waiting socket bytes in ahead of these,
// keeping the order of arrival, and the second brings the new bytes into the read window.
void NetWorkClient::AddDataClient(std::span<const uint8_t> byAddDt, int nSizeAdd) {
    if (nSizeAdd < 0 || static_cast<size_t>(nSizeAdd) > byAddDt.size()) {
        Log::Line("Loi NetWorkClient AddDataClient nSizeAdd = ", nSizeAdd);
        return;
    }
    std::lock_guard lock(m_lockData);
    SyncLocked();
    AppendLocked(byAddDt.data(), nSizeAdd);
    SyncLocked();
}

bool NetWorkClient::AppendLocked(const uint8_t* bytes, int size) {
    if (!m_byDataClient) return false;
    const int nRead = m_nReadDataClient.load(std::memory_order_relaxed);
    const int nHeld = m_nSizeDataClient - nRead;
    if (size > SIZE_DATA_CLIENT - nHeld) {
        // Never write past the buffer and never drop server bytes quietly: a frame stream
        // with a hole in it would be read as garbage.
        Log::Line("Loi NetWorkClient AddDataClient nSizeDataClient = ", nHeld, " nSizeAdd = ", size);
        StopLocked();
        return false;
    }
    // The total room is enough but the tail is too short, so the unread bytes move to the front
    // first. Moving them is allowed here because the caller is the main thread.
    if (size > SIZE_DATA_CLIENT - m_nSizeDataClient) {
        std::memmove(m_byDataClient.get(), m_byDataClient.get() + nRead, static_cast<size_t>(nHeld));
        m_nReadDataClient.store(0, std::memory_order_relaxed);
        m_nSizeDataClient = nHeld;
    }
    if (size > 0) std::memcpy(m_byDataClient.get() + m_nSizeDataClient, bytes, static_cast<size_t>(size));
    m_nSizeDataClient += size;
    m_nDirtyEnd = std::max(m_nDirtyEnd, m_nSizeDataClient);
    return true;
}

// Returns true only when the bytes are stored and another receive may start. False means either
// that the connection was stopped or that the bytes are waiting in the read area; in both cases
// the caller must not receive. With a capacity of 1000, a size of 900 and 400 read, 200 bytes have
// to wait, since 500 are free but only 100 at the end, while 600 bytes stop the connection.
bool NetWorkClient::AppendFromSocketLocked(int from, int size) {
    // The socket thread: it may write only past the end, never move the held bytes (the main
    // thread reads them without the lock).
    const int nHeld = m_nSizeDataClient - m_nReadDataClient.load(std::memory_order_relaxed);
    if (size > SIZE_DATA_CLIENT - nHeld) {
        Log::Line("Loi NetWorkClient AddDataClient nSizeDataClient = ", nHeld, " nSizeAdd = ", size);
        StopLocked();
        return false;
    }
    if (size > SIZE_DATA_CLIENT - m_nSizeDataClient) {
        // Room only after a compaction, which is the main thread's: hold the bytes in the read
        // area and receive no more until it has made room (the server waits meanwhile).
        m_nPendingAdd = size;
        m_nPendingFrom = from;
        return false;
    }
    if (size > 0)
        std::memcpy(m_byDataClient.get() + m_nSizeDataClient, m_byDataRecv.get() + from, static_cast<size_t>(size));
    m_nSizeDataClient += size;
    m_nDirtyEnd = std::max(m_nDirtyEnd, m_nSizeDataClient);
    return true;
}

// Puts bytes back in front of the unread ones, so they are the next to be read. They must follow
// the same framing as the stream, because ReadDataClient will parse them from their first byte.
void NetWorkClient::AddDataClientBegin(std::span<const uint8_t> byAddDt, int nSizeAdd) {
    if (nSizeAdd < 0 || static_cast<size_t>(nSizeAdd) > byAddDt.size()) {
        Log::Line("Loi NetWorkClient AddDataClientBegin nSizeAdd = ", nSizeAdd);
        return;
    }
    std::lock_guard lock(m_lockData);
    if (!m_byDataClient) return;
    SyncLocked();
    const int nRead = m_nReadDataClient.load(std::memory_order_relaxed);
    const int nHeld = m_nSizeDataClient - nRead;
    if (nSizeAdd > SIZE_DATA_CLIENT - nHeld) {
        Log::Line("Loi NetWorkClient AddDataClientBegin nSizeDataClient = ", nHeld, " nSizeAdd = ", nSizeAdd);
        StopLocked();
        SyncLocked();
        return;
    }
    if (nSizeAdd == 0) return;
    // With 10 bytes read and 4 to put back, the position goes from 10 to 6 and no unread byte
    // moves.
    if (nRead >= nSizeAdd) {
        // The bytes just taken left room in front: the put-back costs only its own size.
        m_nReadDataClient.store(nRead - nSizeAdd, std::memory_order_relaxed);
    } else if (nSizeAdd <= SIZE_DATA_CLIENT - m_nSizeDataClient) {
        // With 2 read, 5 to put back and 20 unread, the unread bytes move from 2 to 7, the size
        // goes from 22 to 27 and the position stays at 2.
        std::memmove(m_byDataClient.get() + nRead + nSizeAdd, m_byDataClient.get() + nRead, static_cast<size_t>(nHeld));
        m_nSizeDataClient += nSizeAdd;
    } else {
        // Neither the front gap nor the tail is enough alone, but the check above proved that both
        // together are. The unread bytes go right behind the space for the new ones, which then
        // start at 0.
        std::memmove(m_byDataClient.get() + nSizeAdd, m_byDataClient.get() + nRead, static_cast<size_t>(nHeld));
        m_nReadDataClient.store(0, std::memory_order_relaxed);
        m_nSizeDataClient = nSizeAdd + nHeld;
    }
    // The position is loaded again because the branches above may have changed it; in each of them
    // it now marks the start of the gap.
    std::memcpy(m_byDataClient.get() + m_nReadDataClient.load(std::memory_order_relaxed), byAddDt.data(),
                static_cast<size_t>(nSizeAdd));
    m_nDirtyEnd = std::max(m_nDirtyEnd, m_nSizeDataClient);
    m_nWindowEnd = m_nSizeDataClient;
}

// Moves the unread bytes to the front so that the whole free space lies at the end. This is for
// the main thread only, as it moves bytes inside the read window. m_nDirtyEnd stays as it is,
// because old bytes remain beyond the new end.
void NetWorkClient::CompactDataClient() {
    std::lock_guard lock(m_lockData);
    if (!m_byDataClient) return;
    SyncLocked();
    const int nRead = m_nReadDataClient.load(std::memory_order_relaxed);
    if (nRead == 0) return;
    const int nHeld = m_nSizeDataClient - nRead;
    std::memmove(m_byDataClient.get(), m_byDataClient.get() + nRead, static_cast<size_t>(nHeld));
    m_nReadDataClient.store(0, std::memory_order_relaxed);
    m_nSizeDataClient = nHeld;
    m_nWindowEnd = nHeld;
}

// Only the scramble is left out: the frame still gets the header with its length and client key.
bool NetWorkClient::WriteDataClient(std::span<const uint8_t> byData, int nSize) { return Write(byData, nSize, false); }

bool NetWorkClient::WriteDataClientEncrypt(std::span<const uint8_t> byData, int nSize) {
    return Write(byData, nSize, true);
}

// Frames the payload, copies it into a ring slot and starts the send if none is running. The
// caller's buffer is free for reuse on return. True means the frame was queued, not that the
// server has it. The header members are filled before m_lockSend is taken, so calls must not
// overlap.
bool NetWorkClient::Write(std::span<const uint8_t> byData, int nSize, bool bEncrypt) {
    // This limit also has to keep the total length within the slot and the 16-bit wLen, since the
    // cast below would drop higher bits.
    if (nSize > MAX_SIZE_PAYLOAD) {
        Log::Line("Write Erro: ", nSize);
        return false;
    }
    if (nSize < 0 || static_cast<size_t>(nSize) > byData.size()) {
        Log::Line("Loi NetWorkClient WriteDataClient nSize = ", nSize, " byData = ", byData.size());
        return false;
    }
    // Sending is refused until the key packet has arrived. The acquire load also makes the keys
    // stored before that status visible to the relaxed loads below.
    if (m_nwNetWorkClientStatus.load(std::memory_order_acquire) != ns_ConnectSVSuccess) return false;
    const uint64_t connection = m_uConnection.load();
    if (connection == 0) return false;
    const uint32_t serverKey = m_ServerKey.load(std::memory_order_relaxed);
    const uint32_t clientKey = m_ClientKey.load(std::memory_order_relaxed);

    // The total length, then the client key as the key packet carried it.
    m_hdDataClient.wLen = static_cast<uint16_t>(nSize + HEAD_SIZE);
    m_hdDataClient.ClientKey = ~clientKey;
    int32_t nHead = 0;
    GameMath::ConvertStructureToByteArray(m_hdDataClient, m_bytesHDC, nHead);

    std::lock_guard lock(m_lockSend);
    std::span<uint8_t> slot = m_aByDataSend.NextSlot();
    if (slot.empty()) {
        Log::Line("Loi NetWorkClient WriteDataClient m_nNumWailDataSend = ", m_aByDataSend.Next(), " send ring full");
        return false;
    }
    const int nFrame = nSize + HEAD_SIZE;
    std::memcpy(slot.data(), m_bytesHDC.data(), HEAD_SIZE);
    if (nSize > 0) std::memcpy(slot.data() + HEAD_SIZE, byData.data(), static_cast<size_t>(nSize));
    // The scramble covers the header as well as the payload, so it has to run after both copies.
    if (bEncrypt) LoginScramble(slot.first(static_cast<size_t>(nFrame)), serverKey, clientKey);
    // When Queue returns false, the frame stays in the ring and SendDataCallback sends it after
    // the writes before it.
    if (m_aByDataSend.Queue(nFrame)) m_skClient->Send(connection, m_aByDataSend.Writing());
    return true;
}

// Shifts each byte by an amount that depends only on its position modulo 4. With client key 3 and
// server key 2 the product is 6, so bytes 0, 4, 8 and so on gain 3 - 2 + 6 = 7, turning 0x41 into
// 0x48, while the others stay the same.
void NetWorkClient::LoginScramble(std::span<uint8_t> frame, uint32_t serverKey, uint32_t clientKey) {
    const uint32_t product = serverKey * clientKey;  // unsigned: wraps mod 2^32
    for (size_t i = 0; i < frame.size(); ++i) {
        const unsigned shift = 8u * static_cast<unsigned>(i % 4);
        const unsigned c = (clientKey >> shift) & 0xFFu;
        const unsigned s = (serverKey >> shift) & 0xFFu;
        const unsigned p = (product >> shift) & 0xFFu;
        // A negative step is harmless: the unsigned arithmetic wraps and the mask keeps the result
        // modulo 256, so 1 - 2 gives 0xFF.
        frame[i] = static_cast<uint8_t>((frame[i] + c - s + p) & 0xFFu);
    }
}

EN_NetWorkClientStatus NetWorkClient::GetStatus() const {
    return static_cast<EN_NetWorkClientStatus>(m_nwNetWorkClientStatus.load(std::memory_order_acquire));
}

// Blocks the calling thread, polling every 10 ms until the connection is ready or has failed. A
// connected socket still waiting for its key packet does not count as ready. At the limit it
// returns the unfinished status, and the status is read at least once even with a limit of zero.
EN_NetWorkClientStatus NetWorkClient::WaitConnect(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const EN_NetWorkClientStatus status = GetStatus();
        if (status == ns_ConnectSVSuccess || status == ns_ConnectError) return status;
        if (std::chrono::steady_clock::now() >= deadline) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int NetWorkClient::GetSizeDataClient() const {
    std::lock_guard lock(m_lockData);
    // After a clear that the main thread has not yet applied, the read position still belongs to
    // the old data, so the subtraction below would be wrong.
    if (m_uClearCount.load(std::memory_order_relaxed) != m_uClearSeen) return 0;
    return m_nSizeDataClient - m_nReadDataClient.load(std::memory_order_relaxed);
}

int NetWorkClient::GetNumWailDataSend() const {
    std::lock_guard lock(m_lockSend);
    return m_aByDataSend.Next();
}

// Each receive fills the read area from its start, so earlier contents must have been copied out
// before this is called.
void NetWorkClient::BeginReceive() {
    m_skClient->Receive(m_uConnection.load(),
                        std::span<uint8_t>(m_byDataRecv.get(), NetWorkClientDef::MAX_SIZE_PACKET));
}

// Runs when a connect attempt ends. The id check discards the result of an attempt that has since
// been stopped or replaced.
void NetWorkClient::ConnectCallback(uint64_t connection, TcpResult result) {
    std::lock_guard lock(m_lockData);
    if (connection != m_uConnection.load()) return;
    if (result != TcpResult::Ok) {
        StopLocked();
        Log::Write("Connect Err !");
        return;
    }
    // The read area is zeroed here, on the thread that lends it to the socket, so no zeroing
    // can meet a receive still in flight.
    std::memset(m_byDataRecv.get(), 0, NetWorkClientDef::MAX_SIZE_PACKET);
    m_byKeyPacket.fill(0);
    m_nSizeKeyPacket = 0;
    // Set before the receive starts, because ReceiveCallback uses this status to send the first
    // bytes to the key packet handler.
    m_nwNetWorkClientStatus.store(ns_ConnectSuccessWaitSV, std::memory_order_release);
    BeginReceive();
    Log::Write("Connect Ok !");
}

void NetWorkClient::ReceiveCallback(uint64_t connection, TcpResult result, size_t bytes) {
    std::lock_guard lock(m_lockData);
    if (connection != m_uConnection.load()) return;
    if (bytes > NetWorkClientDef::MAX_SIZE_PACKET) bytes = NetWorkClientDef::MAX_SIZE_PACKET;
    if (m_nwNetWorkClientStatus.load(std::memory_order_relaxed) == ns_ConnectSuccessWaitSV)
        ReceiveInfoCallback(result, bytes);
    else ReceiveDataCallback(result, bytes);
}

// Collects the key packet, which may arrive in several pieces, and opens the connection for
// writing once it is complete.
void NetWorkClient::ReceiveInfoCallback(TcpResult result, size_t bytes) {
    if (result == TcpResult::Closed || (result == TcpResult::Ok && bytes == 0)) {
        StopLocked();
        Log::Write("Recv Close Info Size");
        return;
    }
    if (result != TcpResult::Ok) {
        StopLocked();
        Log::Write("RecvInfo Close");
        return;
    }
    // Takes no more than the packet still lacks. If 3 bytes are missing and 10 arrive, 3 complete
    // the packet and the other 7 go to the receive buffer as the start of the frame stream.
    const int nTake = std::min(static_cast<int>(bytes), KEY_PACKET_SIZE - m_nSizeKeyPacket);
    std::memcpy(m_byKeyPacket.data() + m_nSizeKeyPacket, m_byDataRecv.get(), static_cast<size_t>(nTake));
    m_nSizeKeyPacket += nTake;
    if (m_nSizeKeyPacket < KEY_PACKET_SIZE) {
        BeginReceive();
        return;
    }
    GameMath::ConvertByteArrayToStructure(m_byKeyPacket, KEY_PACKET_SIZE, m_stSendAccountBegin);
    // Kept complemented, as the scramble and the frame header use them.
    m_ServerKey.store(~m_stSendAccountBegin.AccountBegin.ServerKey, std::memory_order_relaxed);
    m_ClientKey.store(~m_stSendAccountBegin.AccountBegin.ClientKey, std::memory_order_relaxed);
    // Stored after both keys with release order, so a writer that sees this status also sees the
    // keys.
    m_nwNetWorkClientStatus.store(ns_ConnectSVSuccess, std::memory_order_release);
    if (!AppendFromSocketLocked(nTake, static_cast<int>(bytes) - nTake)) return;
    BeginReceive();
}

void NetWorkClient::ReceiveDataCallback(TcpResult result, size_t bytes) {
    if (result == TcpResult::Closed || (result == TcpResult::Ok && bytes == 0)) {
        StopLocked();
        Log::Write("Recv Close Size");
        return;
    }
    if (result != TcpResult::Ok) {
        StopLocked();
        Log::Write("Recv Close");
        return;
    }
    // No new receive after false: either the connection is gone, or the bytes still lie in the
    // read area and SyncLocked starts the next receive once it has moved them.
    if (!AppendFromSocketLocked(0, static_cast<int>(bytes))) return;
    BeginReceive();
}

// Runs when a frame's write ends, well or badly. A failure stops the connection only if it is
// still the current one; in either case the slot is released and the next queued frame goes out.
void NetWorkClient::SendDataCallback(uint64_t connection, TcpResult result) {
    if (result != TcpResult::Ok) {
        // This lock is released before m_lockSend is taken below. StopLocked takes m_lockSend
        // itself, so it must not already be held here.
        std::lock_guard lock(m_lockData);
        if (connection != 0 && connection == m_uConnection.load()) {
            StopLocked();
            Log::Write("Send Err");
        }
    }
    // The slot of this frame is free again; the next queued frame (if any) belongs to the
    // current connection, since a stop drops the queue.
    std::lock_guard lock(m_lockSend);
    if (m_aByDataSend.Written()) m_skClient->Send(m_uConnection.load(), m_aByDataSend.Writing());
}
