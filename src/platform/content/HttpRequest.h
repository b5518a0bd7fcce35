#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MainThread.h"

namespace platform {

// Bounds of one request. Every request has them; a peer that stalls or sends without end
// cannot hold the client.
struct ST_HttpOptions {
    uint32_t connectTimeoutMs = 15000;
    uint32_t totalTimeoutMs = 15 * 60 * 1000;
    uint32_t stallTimeoutMs = 30000;  // ends a transfer that moves no byte for this long
    uint64_t maxBytes = 512ull << 20;
};

// One HTTP GET, on libcurl's multi interface, advanced by a per-frame poll of the main
// thread (MainThread::Pump). The body goes into memory or into a file. A failure is either a
// network error (no complete answer: refused address, connect failure, timeout, cut, size
// limit, file not writable) or an HTTP error (an answer with status 400 or above), never both,
// and Error() describes it. Only http:// and https:// addresses are fetched.
//
// The file receiver writes to "<file>.download" beside the target and renames it over the
// target only when the whole body of a successful answer is there: an existing file of the
// same name is replaced, and a failed or cut download leaves it as it was.
class HttpRequest : public AsyncOperation {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url, const ST_HttpOptions& options = {});
    static std::shared_ptr<HttpRequest> GetToFile(std::string url, std::string file,
                                                  const ST_HttpOptions& options = {});

    ~HttpRequest() override;  // a transfer still running is abandoned; its partial file removed
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return m_strUrl; }
    bool IsNetworkError() const { return m_bNetworkError; }
    bool IsHttpError() const { return m_bHttpError; }
    long ResponseCode() const { return m_nResponseCode; }
    const std::string& Error() const { return m_strError; }
    // The body of a memory request (also of an HTTP error answer).
    std::span<const uint8_t> Bytes() const { return m_body; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(m_body.data()), m_body.size()}; }
    uint64_t DownloadedBytes() const { return m_uDownloaded; }
    // 0..1 from the announced length; 0 while unknown, 1 when done.
    float DownloadProgress() const { return Progress(); }

private:
    class Multi;
    HttpRequest() = default;
    static std::shared_ptr<HttpRequest> Start(std::string url, std::string file, const ST_HttpOptions& options);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void FailNow(std::string error);
    void Complete(int curlCode);
    void Release();

    std::string m_strUrl;
    std::string m_strFile;
    std::string m_strTempFile;
    ST_HttpOptions m_options;
    void* m_easy = nullptr;  // CURL*
    std::FILE* m_file = nullptr;
    std::vector<uint8_t> m_body;
    uint64_t m_uDownloaded = 0;
    bool m_bTooLarge = false;
    bool m_bWriteFailed = false;
    std::string m_strStatusLine;
    char m_errorBuffer[256] = {};

    bool m_bNetworkError = false;
    bool m_bHttpError = false;
    long m_nResponseCode = 0;
    std::string m_strError;
};

}  // namespace platform
