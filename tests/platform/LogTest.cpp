/*
 * Checks how log lines are built and which readers receive them: captures, the echo and a file.
 * Captures hold the lines written during their lifetime, which lets the tests compare exact text.
 * The log is global, so tests that open a file or turn off the echo undo it before they end.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using platform::Log;
using platform::LogCapture;

TEST(Log, LineJoinsTextsAndNumbersWithoutSeparators) {
    LogCapture cap;
    // The parts are joined as they stand, the space before the bool has to be passed explicitly,
    // and true is written as "True".
    Log::Line("Loi GameMath g_DirIndex2Dir nDir = ", -3, " nMaxDir = ", 64u, ' ', true);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0], "Loi GameMath g_DirIndex2Dir nDir = -3 nMaxDir = 64 True");
}

TEST(Log, EightBitBytesPassThroughUnchanged) {
    LogCapture cap;
    // These single-byte accented letters are not valid UTF-8, so any conversion on the way would
    // change them.
    const std::string tcvn3 = "Nh\xA9n v\xCBt";
    Log::Write(tcvn3);
    EXPECT_TRUE(cap.Contains(tcvn3));
}

TEST(Log, CapturesSeeOnlyLinesWrittenWhileAlive) {
    Log::Write("before");
    LogCapture cap;
    Log::Write("during");
    EXPECT_FALSE(cap.Contains("before"));
    EXPECT_EQ(cap.Count("during"), 1u);
    // ContainsText finds a fragment inside a line, here part of "during".
    EXPECT_TRUE(cap.ContainsText("uri"));
}

TEST(Log, WritesFromManyThreadsAreWholeLines) {
    LogCapture cap;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) Log::Write("Send Err");
        });
    for (auto& th : threads) th.join();
    // 4 threads of 200 lines each; a lost or mixed line would lower the count.
    EXPECT_EQ(cap.Count("Send Err"), 800u);
}

TEST(Log, FileReceivesEveryLine) {
    auto path = std::filesystem::temp_directory_path() / "client_log_test.txt";
    // A file left by an earlier run must not add to the text compared below.
    std::filesystem::remove(path);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Write("Connect Ok !");
    // Closing comes before the read, so nothing of the line is still waiting to be written.
    Log::CloseFile();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[64] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), "Connect Ok !\n");
    std::filesystem::remove(path);
}

// A line goes wherever something reads it; with nothing reading (no echo, no file, no
// capture) it is not even built, and a capture made later sees the lines from then on.
TEST(Log, LinesReachEveryReaderAndAreSkippedWhenNoneReads) {
    Log::SetEcho(false);
    EXPECT_FALSE(Log::IsRead());
    Log::Line("Loi unread ", 1);
    {
        LogCapture cap;
        EXPECT_TRUE(Log::IsRead());
        Log::Line("Loi read ", 2);
        EXPECT_EQ(cap.Lines(), std::vector<std::string>{"Loi read 2"});
    }
    // The capture stopped reading when its scope ended.
    EXPECT_FALSE(Log::IsRead());
    // The process id keeps test runs going on at the same time from sharing the file.
    auto path = std::filesystem::temp_directory_path() / ("client_log_read_" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(Log::OpenFile(path));
    EXPECT_TRUE(Log::IsRead());
    Log::CloseFile();
    std::filesystem::remove(path);
    // The echo setting is shared by the whole process, so it is turned on again for later tests.
    Log::SetEcho(true);
    EXPECT_TRUE(Log::IsRead());
}
