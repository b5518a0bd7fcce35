/*
 * Runs HTTP downloads side by side on one thread. Start validates the address, opens the temporary
 * file if there is one, sets up a curl easy handle and hands it to the shared Multi. From then on
 * Multi's poll drives the transfers, curl calls OnBody and OnHeader from inside it, and a finished
 * transfer goes through Complete, which settles the error state and the file before Finish.
 * Refusals inside Start take the FailNow path, so the caller gets a failed request rather than
 * null. Multi keeps plain pointers, so the destructor has to take a running request out.
 */
#include "platform/content/HttpRequest.h"

#include <curl/curl.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Log.h"

namespace platform {

// The one multi handle of the process and the transfers it runs. Main thread only.
class HttpRequest::Multi {
public:
    static Multi& Get() {
        // Never destroyed: requests may outlive static destruction order.
        static Multi* multi = new Multi();
        return *multi;
    }

    void Add(HttpRequest* request) {
        curl_multi_add_handle(m_multi, static_cast<CURL*>(request->m_easy));
        m_active[request->m_easy] = request;
        // Registered afresh with every transfer, so a poll dropped by MainThread::Reset (tests)
        // cannot leave later transfers without one; removing a dropped id does nothing.
        MainThread::RemovePoll(m_pollId);
        m_pollId = MainThread::AddPoll([this] { Poll(); });
    }

    // Returns early for a request that is not listed. The last transfer to leave also drops the
    // poll, so none runs per frame while idle.
    void Remove(HttpRequest* request) {
        if (!m_active.erase(request->m_easy)) return;
        curl_multi_remove_handle(m_multi, static_cast<CURL*>(request->m_easy));
        if (m_active.empty()) MainThread::RemovePoll(m_pollId);
    }

private:
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
    }

    void Poll() {
        int running = 0;
        curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = m_active.find(message->easy_handle);
            if (it == m_active.end()) continue;
            HttpRequest* request = it->second;
            CURLcode code = message->data.result;  // `message` is invalid once the handle is removed
            // The easy handle must leave the multi handle before Complete cleans it up.
            Remove(request);
            request->Complete(code);
        }
        for (auto& [easy, request] : m_active) {
            curl_off_t length = -1;
            curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0) {
                double fraction = double(request->m_uDownloaded) / double(length);
                // Capped so that a transfer whose last byte has arrived does not show 1 before
                // Complete has run: 1000 of 1000 bytes gives 0.999.
                request->SetProgress(float(fraction < 0.999 ? fraction : 0.999));
            }
        }
    }

    CURLM* m_multi = nullptr;
    std::map<void*, HttpRequest*> m_active;
    int m_pollId = 0;
};

namespace {

bool IsHttpAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return startsWithNoCase("http://") || startsWithNoCase("https://");
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, const ST_HttpOptions& options) {
    return Start(std::move(url), {}, options);
}

std::shared_ptr<HttpRequest> HttpRequest::GetToFile(std::string url, std::string file, const ST_HttpOptions& options) {
    return Start(std::move(url), std::move(file), options);
}

std::shared_ptr<HttpRequest> HttpRequest::Start(std::string url, std::string file, const ST_HttpOptions& options) {
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest());
    request->m_strUrl = std::move(url);
    request->m_strFile = std::move(file);
    request->m_options = options;
    Multi& multi = Multi::Get();  // also the one curl_global_init, before any easy handle

    // c_str() ends at the first NUL, so curl would fetch a shorter address than the one recorded.
    if (!IsHttpAddress(request->m_strUrl) || request->m_strUrl.find('\0') != std::string::npos) {
        Log::Line("Loi HttpRequest address refused ", request->m_strUrl.substr(0, 200));
        request->FailNow("Unsupported protocol");
        return request;
    }
    if (!request->m_strFile.empty()) {
        request->m_strTempFile = request->m_strFile + ".download";
        request->m_file = std::fopen(request->m_strTempFile.c_str(), "wb");
        if (!request->m_file) {
            request->FailNow("Cannot write file " + request->m_strFile);
            return request;
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        // Without a handle the request could never complete; a waiting routine must not hang.
        request->FailNow("Cannot start the transfer");
        return request;
    }
    request->m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->m_strUrl.c_str());
    // The check above sees only the address as given; curl applies the same limit itself, redirect
    // targets included.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(options.totalTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // curl takes whole seconds here, so the limit is rounded up: 30000 ms gives 30, 1 ms gives 1.
    // Rounding down would make the latter 0, which turns the check off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long((options.stallTimeoutMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->m_errorBuffer);
    multi.Add(request.get());
    return request;
}

HttpRequest::~HttpRequest() { Release(); }

// Abandons whatever is still held. After Complete both members are null and it does nothing; a
// file still open here means an unfinished download, so its temporary file is deleted.
void HttpRequest::Release() {
    if (m_easy) {
        Multi::Get().Remove(this);
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = nullptr;
    }
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        std::remove(m_strTempFile.c_str());
    }
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    // Subtracting avoids overflow, as m_uDownloaded never passes maxBytes. With a limit of 100 and
    // 90 received, a chunk of 20 exceeds the 10 left and is refused whole.
    if (n > request->m_options.maxBytes - request->m_uDownloaded) {
        request->m_bTooLarge = true;
        return 0;  // aborts the transfer
    }
    if (request->m_file) {
        if (std::fwrite(data, 1, n, request->m_file) != n) {
            request->m_bWriteFailed = true;
            return 0;
        }
    } else {
        request->m_body.insert(request->m_body.end(), data, data + n);
    }
    request->m_uDownloaded += n;
    return n;
}

// Called for each header line of each answer, redirects included, so the last status line stays.
// Trimming the line end turns it into text fit for Error(), such as "HTTP/1.1 404 Not Found".
size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        request->m_strStatusLine.assign(line.substr(0, 200));
    }
    return n;
}

void HttpRequest::FailNow(std::string error) {
    Release();
    m_bNetworkError = true;
    m_strError = std::move(error);
    Finish();
}

void HttpRequest::Complete(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    CURL* easy = static_cast<CURL*>(m_easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_nResponseCode);
    if (code != CURLE_OK) {
        m_bNetworkError = true;
        // A callback that returns short makes curl report a plain write error, so the flags set in
        // OnBody name the real cause.
        if (m_bTooLarge || code == CURLE_FILESIZE_EXCEEDED)
            m_strError = "Response larger than the limit of " + std::to_string(m_options.maxBytes) + " bytes";
        else if (m_bWriteFailed) m_strError = "Cannot write file " + m_strFile;
        else
            m_strError =
                std::string(curl_easy_strerror(code)) + (m_errorBuffer[0] ? std::string(": ") + m_errorBuffer : "");
    } else if (m_nResponseCode >= 400) {
        m_bHttpError = true;
        m_strError = m_strStatusLine.empty() ? "HTTP " + std::to_string(m_nResponseCode) : m_strStatusLine;
    }

    if (m_file) {
        // fclose flushes buffered data and can be the first to report a full disk, so the rename
        // waits for its result.
        bool written = std::fclose(m_file) == 0;
        m_file = nullptr;
        std::error_code ec;
        if (!m_bNetworkError && !m_bHttpError && written) std::filesystem::rename(m_strTempFile, m_strFile, ec);
        if (!m_bNetworkError && !m_bHttpError && (!written || ec)) {
            m_bNetworkError = true;
            m_strError = "Cannot write file " + m_strFile;
        }
        if (m_bNetworkError || m_bHttpError) std::filesystem::remove(m_strTempFile, ec);
    }
    // Poll has already taken the handle out of the multi handle. Clearing m_easy keeps the
    // destructor from releasing it again.
    curl_easy_cleanup(easy);
    m_easy = nullptr;
    Finish();
}

}  // namespace platform
