/*
 * Feeds option lists to CommandLine::Parse and checks which alternative of the returned variant
 * comes back: a CommandLine when the options are taken, an int status when they are refused. The
 * Parse helper turns strings into an argc and argv pair, so a test lists only the options after
 * the program name. Most tests walk a table of inputs, then read single fields of an accepted
 * result.
 */
#include "src/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

std::variant<CommandLine, int> Parse(std::vector<std::string> args) {
    // Options start at index 1 of argv, so slot 0 gets a program name. This comes before the
    // pointers are taken, because inserting moves the strings and would leave earlier c_str()
    // results dangling.
    args.insert(args.begin(), "corvellan");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    // The list has no closing null pointer as main's argv has, so the count is the only bound.
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// A limit that could never end a run, or would end it somewhere else than asked, is
// refused with the usage status instead of being taken or bent.
TEST(CommandLine, LimitsThatCannotMeanWhatTheySayAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--seconds", "nan"},  {"--seconds", "inf"},   {"--seconds", "-1"},
        {"--frames", "1e20"},  {"--frames", "2.5"},    {"--frames", "99999999999999999999"},
        {"--autoplay", "1e3"}, {"--autoplay", "-2"},   {"--content", "/nonexistent/corvellan"},
        {"--endless", "-1"},   {"--endless-seed", "x"}};
    for (const auto& args : refused) {
        auto parsed = Parse(args);
        // This has to be an ASSERT: std::get on the wrong alternative would throw.
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << args[0] << " " << args[1];
        EXPECT_NE(std::get<int>(parsed), 0) << args[0] << " " << args[1];
    }
}

TEST(CommandLine, PlainLimitsAndAnExistingContentFolderAreTaken) {
    // Gives --content a folder that exists while Parse runs.
    test_support::TempDir dir;
    auto parsed = Parse({"--seconds", "2.5", "--frames", "600", "--autoplay", "3", "--content",
                         dir.Path().string()});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const auto& c = std::get<CommandLine>(parsed);
    EXPECT_DOUBLE_EQ(c.seconds, 2.5);
    EXPECT_EQ(c.frames, 600);
    EXPECT_EQ(c.autoplay, 3);
}

// A challenge day is a date that exists, written YYYY-MM-DD, and needs the bot.
TEST(CommandLine, ChallengeDays) {
    struct Case {
        const char* text;
        bool taken;
    };
    // 2028 divides by four and has a 29 February, 2026 does not. "+026-01-05" has the right length
    // and dashes, so only a look at each character can refuse it.
    for (const Case& c :
         {Case{"2026-12-25", true}, Case{"2028-02-29", true}, Case{"2026-02-29", false},
          Case{"2026-13-01", false}, Case{"2026-1-05", false}, Case{"2026-01-5x", false},
          Case{"+026-01-05", false}, Case{"2026-00-10", false}}) {
        auto parsed = Parse({"--headless", "--autoplay", "2", "--challenge", c.text});
        ASSERT_EQ(std::holds_alternative<CommandLine>(parsed), c.taken) << c.text;
    }
    auto parsed = Parse({"--headless", "--autoplay", "2", "--challenge", "2028-02-29"});
    const auto& day = *std::get<CommandLine>(parsed).challenge;
    // Packs the three fields into one number: 2028 * 10000 + 2 * 100 + 29.
    EXPECT_EQ(day.year * 10000 + day.month * 100 + day.day, 20280229);
    EXPECT_TRUE(std::holds_alternative<int>(Parse({"--headless", "--challenge", "2026-12-25"})));
}

// A screen to hold is one of the measured five, and never mixed with a bot that moves on.
TEST(CommandLine, ScreenToHold) {
    auto parsed = Parse({"--screen", "level-red"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    EXPECT_EQ(std::get<CommandLine>(parsed).screen, "level-red");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--screen", "levels"},
             {"--screen", ""},
             {"--headless", "--screen", "pause", "--autoplay", "1"},
             {"--headless", "--screen", "finish", "--tour", "--screenshot", "/tmp"}}) {
        EXPECT_TRUE(std::holds_alternative<int>(Parse(args))) << args[1];
    }
}

TEST(CommandLine, EndlessLevelsAndTheirFirstSeed) {
    auto parsed = Parse({"--headless", "--endless", "10", "--endless-seed", "42"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const auto& c = std::get<CommandLine>(parsed);
    EXPECT_EQ(c.endless, 10);
    // An empty optional would compare unequal, so this also checks that the seed was set.
    EXPECT_EQ(c.endlessSeed, std::optional<std::uint64_t>(42));
    // One bot at a time.
    auto both = Parse({"--headless", "--endless", "2", "--autoplay", "2"});
    ASSERT_TRUE(std::holds_alternative<int>(both));
    EXPECT_NE(std::get<int>(both), 0);
}

}  // namespace
