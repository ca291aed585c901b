#pragma once
// Every command-line flag of the program, parsed in one place into a plain
// record that the program and the game read.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Clock.h"

struct CommandLine {
    bool headless = false;
    std::int64_t frames = -1;  // -1: no limit
    double seconds = -1.0;     // -1: no limit
    int autoplay = 0;          // levels for the bot to play; 0: a person plays
    int autoplayGiveUp = 0;    // the level the bot lets run out once (0: none)
    int endless = 0;           // endless levels for the bot to play (instead of autoplay)
    std::optional<std::uint64_t> endlessSeed;  // the first endless scene's seed
    std::string screenshotDir;                 // empty: no screenshots
    bool tour = false;  // visit every screen (needs headless and a screenshot folder)
    // Take the game to this screen and keep it there (measuring): start, level, level-red,
    // pause or finish; empty: play as usual.
    std::string screen;
    std::string recordFile;  // keep every touch and key of the run here
    std::string replayFile;  // play a recording back (headless) instead of a person
    std::string dataDir;
    std::string contentDir;
    std::string sceneUrl;
    std::string promoUrl;
    std::string probeUrl;  // empty: the scene server's base
    std::string locale;
    std::optional<engine::DateTime> now;  // from --now (UTC)
    std::string nowText;
    std::optional<std::uint64_t> seed;
    // --challenge YYYY-MM-DD: a challenge day for --autoplay to play instead of levels.
    struct Date {
        int year = 0, month = 0, day = 0;
    };
    std::optional<Date> challenge;
    std::string ads;  // ad stand-ins: "fill=0.8,latency=1.5,show=5,..." or "fake"
    int width = 540;
    int height = 960;
    std::string logLevel = "info";
    // Written with the monotonic clock (ns) once the last frame is done: measures the exit.
    std::string lastFrameStampFile;
    std::string pictureStatsFile;  // at exit: the texture pixels alive at most and at the end

    // A parsed line, or the exit code to leave with: 0 after --help or --version,
    // 64 for a line that cannot be used (the help or the error is printed).
    static std::variant<CommandLine, int> Parse(int argc, const char* const* argv);
};
