/*
 * Feeds argument lists to the command line parser and checks the options it returns or the exact
 * error text it leaves. A result that tests false means refusal, and the message then explains
 * why. The help text is checked against the same option table the parser is tried with, so the two
 * cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "platform/ClientOptions.h"

using namespace platform;

namespace {

TEST(ClientOptions, ReadsEveryPlatformOption) {
    std::vector<std::string_view> args{"--assets", "/a",           "--data", "/d",      "--headless", "--frames",
                                       "12",       "--screenshot", "/s.png", "--scene", "Login"};
    std::string error;
    auto o = ClientOptions::Parse(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->data, "/d");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12u);
    EXPECT_EQ(o->screenshot, "/s.png");
    EXPECT_EQ(o->scene, "Login");
}

TEST(ClientOptions, HelpListsEveryOptionAndEveryListedOptionParses) {
    for (std::string_view flag : {"--help", "-h"}) {
        std::vector<std::string_view> args{flag};
        std::string error;
        auto o = ClientOptions::Parse(args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->help);
    }
    const std::string help = ClientOptions::Help("game");
    // rfind with position 0 matches only at the very start, so the help has to open with the usage
    // line.
    EXPECT_EQ(help.rfind(ClientOptions::Usage("game") + "\n", 0), 0u) << help;
    EXPECT_NE(help.find("$XDG_DATA_HOME/game"), std::string::npos) << help;
    for (const ST_ClientOption& option : ClientOptions::Options()) {
        EXPECT_NE(help.find("  " + std::string(option.name)), std::string::npos) << option.name;
        std::vector<std::string_view> args{option.name};
        // "7" suits options that take text and also --frames, which wants a whole number above 0.
        if (!option.value.empty()) args.push_back("7");
        std::string error;
        EXPECT_TRUE(ClientOptions::Parse(args, error)) << option.name << ": " << error;
    }
}

TEST(ClientOptions, RefusesBadArguments) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // An empty value counts as a missing one, while trailing letters and a number too large to
    // hold get the same message as zero.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number above 0"},
        {{"--frames", "-3"}, "--frames needs a whole number above 0"},
        {{"--frames", "12x"}, "--frames needs a whole number above 0"},
        {{"--frames", "99999999999999999999999"}, "--frames needs a whole number above 0"},
        {{"--assets", ""}, "--assets needs a value"},
        {{"--window"}, "unknown option --window"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ClientOptions::Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
