// Frame extraction under any sequence of receives, reads, push-backs and compactions, checked
// against a plain model of the receive buffer: same frames, same bytes held, no overflow, and
// a bad front length or an overflow empties the buffer (the connection is stopped).

#include "core/NetWorkClient.h"

#include "platform/Log.h"
#include "support/ScriptedLink.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

NetWorkClient& Client() {
    static NetWorkClient* client = [] {
        platform::Log::SetEcho(false);
        // No socket behind it: a stop then leaves no close for an I/O thread to do.
        auto* c =
            new NetWorkClient([](platform::ITcpLink::ST_Handlers handlers) -> std::unique_ptr<platform::ITcpLink> {
                return std::make_unique<testsupport::ScriptedLink>(std::move(handlers));
            });
        c->Create();
        return c;
    }();
    return *client;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NetWorkClient& client = Client();
    client.StopClient();  // empty buffer for every input
    std::vector<uint8_t> model;
    static std::vector<uint8_t> body(NetWorkClient::MAX_SIZE_FRAME_BODY);
    static std::vector<uint8_t> bulk(65536);

    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    auto take = [&](size_t n) {
        n = std::min(n, size - at);
        std::vector<uint8_t> out(data + at, data + at + n);
        at += n;
        return out;
    };
    auto fits = [&](size_t n) { return model.size() + n <= static_cast<size_t>(NetWorkClient::SIZE_DATA_CLIENT); };

    while (at < size) {
        const uint8_t op = next();
        switch (op % 6) {
            case 0: {  // a receive of up to 255 bytes
                const std::vector<uint8_t> bytes = take(next());
                client.AddDataClient(bytes, static_cast<int>(bytes.size()));
                if (fits(bytes.size())) model.insert(model.end(), bytes.begin(), bytes.end());
                else model.clear();
                break;
            }
            case 1: {  // a large receive, to reach the end of the buffer
                std::memset(bulk.data(), next(), bulk.size());
                client.AddDataClient(bulk, static_cast<int>(bulk.size()));
                if (fits(bulk.size())) model.insert(model.end(), bulk.begin(), bulk.end());
                else model.clear();
                break;
            }
            case 2:
            case 3: {  // read one frame
                int n = -1;
                const bool got = client.ReadDataClient(body, n);
                bool want = false;
                if (model.size() >= 3) {
                    const size_t len = static_cast<size_t>(model[0]) | (static_cast<size_t>(model[1]) << 8);
                    if (len <= 2) {
                        model.clear();
                    } else if (len <= model.size()) {
                        want = true;
                        Check(got && static_cast<size_t>(n) == len - 2);
                        Check(std::memcmp(body.data(), model.data() + 2, len - 2) == 0);
                        model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(len));
                    }
                }
                Check(got == want);
                break;
            }
            case 4: {  // put back up to 255 bytes
                const std::vector<uint8_t> bytes = take(next());
                client.AddDataClientBegin(bytes, static_cast<int>(bytes.size()));
                if (fits(bytes.size())) model.insert(model.begin(), bytes.begin(), bytes.end());
                else model.clear();
                break;
            }
            case 5:
                client.CompactDataClient();
                break;
        }
        Check(client.GetSizeDataClient() == static_cast<int>(model.size()));
    }
    return 0;
}
