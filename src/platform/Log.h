#pragma once

#include <charconv>
#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The one debug log of the process. A line goes to stderr (unless echo is off), to the log
// file when one is open, and to every live LogCapture. Safe to call from any thread: the
// socket completions log from the I/O thread.
class Log {
public:
    static void Write(std::string_view line);

    // Concatenates texts, characters and numbers into one line, with no separators added.
    // A line that would go nowhere (no echo, no file, no capture) is not even built.
    template <class... Parts> static void Line(const Parts&... parts) {
        if (!IsRead()) return;
        std::string line;
        (Append(line, parts), ...);
        Write(line);
    }

    // Whether a line written now goes anywhere.
    static bool IsRead();

    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    static void SetEcho(bool toStderr);

    static void Append(std::string& out, std::string_view text) { out.append(text); }
    static void Append(std::string& out, const char* text) { out.append(text ? text : ""); }
    static void Append(std::string& out, const std::string& text) { out.append(text); }
    static void Append(std::string& out, char c) { out.push_back(c); }
    static void Append(std::string& out, bool b) { out.append(b ? "True" : "False"); }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) static void Append(std::string& out, T value) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    }
    template <std::floating_point T> static void Append(std::string& out, T value) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    }
};

// Collects every line written while it lives; tests check exact lines with it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view line) const;  // an exact line
    bool ContainsText(std::string_view fragment) const;  // a line holding the fragment
    size_t Count(std::string_view line) const;
    void Clear();

private:
    friend class Log;
    void Add(std::string_view line);
    std::vector<std::string> m_lines;
};

}  // namespace platform
