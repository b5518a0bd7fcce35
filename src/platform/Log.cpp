/*
 * Sends each log line to stderr, the open file and the live captures under one mutex, so lines
 * from different threads do not mix. Opening, closing, echo changes and captures coming or going
 * update an atomic flag under that mutex, which IsRead reads without locking.
 */
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<LogCapture*> captures;
    // Whether any of the three takes lines; written under the mutex, read without it.
    std::atomic<bool> read{true};

    // The caller holds the mutex, as this reads all three outputs.
    void Refresh() { read.store(echo || file != nullptr || !captures.empty(), std::memory_order_release); }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line, so lines already written survive a crash of the process.
        std::fflush(s.file);
    }
    for (LogCapture* c : s.captures) c->Add(line);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Appends to an existing file. On failure the earlier file is already closed and no file is
    // left open.
    s.file = std::fopen(path.c_str(), "ab");
    s.Refresh();
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.Refresh();
}

void Log::SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
    s.Refresh();
}

bool Log::IsRead() { return State().read.load(std::memory_order_acquire); }

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
    s.Refresh();
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Taken out under the mutex, so no Write can still be adding to a dying capture.
    std::erase(s.captures, this);
    s.Refresh();
}

// Takes no lock: Write already holds the mutex, which cannot be locked twice.
void LogCapture::Add(std::string_view line) { m_lines.emplace_back(line); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    // The copy is made under the lock, so later lines do not change it.
    return m_lines;
}

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

bool LogCapture::ContainsText(std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view line) const {
    std::lock_guard lock(State().mutex);
    return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), line));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    m_lines.clear();
}

}  // namespace platform
