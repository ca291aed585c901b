/*
 * Turns the program's arguments into a filled CommandLine, or into the exit code to leave with.
 * Parse first binds each flag to a field or a local variable, then lets CLI11 read the line and
 * run the checks on single values, and only then tests the rules that span several flags. Each
 * failure is thrown as a CLI11 error into one handler, which prints it. The helpers above Parse
 * check text strictly: a number followed by anything else is refused.
 */
#include "src/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Platform.h"

namespace {

// "540x960" → width, height; both at least 1 and at most 16384.
std::string ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x of either case. A second one stays in the height text and is refused
    // there: "540x960x2" leaves "960x2", where reading stops before the end.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return "size must look like WxH, e.g. 540x960";
    }
    // from_chars skips no spaces and takes no plus sign, and the comparison with the end refuses
    // trailing characters. A number too big for int comes back as an error code, not as a wrapped
    // value.
    auto number = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= 16384;
    };
    // Read into temporaries first, so w and h keep their old values unless both sides are good.
    int pw = 0, ph = 0;
    if (!number(std::string_view(text).substr(0, x), pw) ||
        !number(std::string_view(text).substr(x + 1), ph)) {
        return "size must look like WxH with sides 1..16384";
    }
    w = pw;
    h = ph;
    return {};
}

// Exit status for a command line that cannot be used (sysexits' EX_USAGE).
constexpr int kUsageError = 64;

// Whole numbers 0..max, written as plain digits: "1e20" or "2.5" is refused rather
// than converted to something else.
CLI::Validator CountOf(std::int64_t max) {
    // max is captured by value because the validator is used after this function has returned. An
    // empty result accepts the text, any other is the error shown.
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            std::int64_t v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // Covers four cases: no number or one too large for 64 bits, trailing text ("2.5"
            // stops at the point), a negative number, and one above the limit.
            if (ec != std::errc() || p != text.data() + text.size() || v < 0 || v > max) {
                return fmt::format("must be a whole number 0..{}: {}", max, text);
            }
            return {};
        },
        fmt::format("0..{}", max));
}

// Seconds: a finite number, 0 up to a year (nan and inf would never end a run).
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        double v = 0.0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars reads "nan" and "inf" as valid numbers. A nan would also pass both range
        // comparisons, as each is false for it, so isfinite has to be asked. Exponents are fine
        // here: "1e3" is 1000 seconds.
        if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v < 0.0 ||
            v > 365.0 * 24 * 3600) {
            return "must be a number of seconds 0..31536000: " + text;
        }
        return {};
    },
    "0..31536000");

// A calendar date written YYYY-MM-DD (a day that exists), or none.
std::optional<CommandLine::Date> ParseDay(const std::string& text) {
    // The length and both dashes are checked first, which makes the fixed offsets 0, 5 and 8 below
    // valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // Each character must be a digit, since from_chars alone would take "-123" as a year and read
    // "1a" as 1.
    auto number = [&text](std::size_t at, std::size_t len, int& out) {
        for (std::size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return false;
            }
        }
        return std::from_chars(text.data() + at, text.data() + at + len, out).ec == std::errc{};
    };
    int y = 0, m = 0, d = 0;
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d) || y < 1 || m < 1 || m > 12 ||
        d < 1) {
        return std::nullopt;
    }
    // Finds days that do not exist by counting on from the first of the month and seeing whether
    // the month changes. 2025-02-30 is 29 days after 1 February, which is 2 March, so it is
    // refused; 2024-02-29 is 28 days after and stays in February. Two digits allow at most 98 days
    // on, too few to come round to the same month a year later.
    const engine::DateTime first = engine::DateTime::FromCivil({.year = y, .month = m, .day = 1});
    if (first.AddSeconds((d - 1) * 86400.0).Civil().month != m) {
        return std::nullopt;
    }
    return CommandLine::Date{y, m, d};
}

}  // namespace

// The options keep references to c and to the locals here, so these must stay alive and in place
// until app.parse has run. Values that need more work (size, challenge, seeds) land in locals and
// are moved into c afterwards; the rest is written to c directly.
std::variant<CommandLine, int> CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine c;
    CLI::App app{"Corvellan - spot the differences", "corvellan"};
    app.set_version_flag("--version", engine::Platform::Version());
    std::string size;
    std::uint64_t seed = 0;

    app.add_flag("--headless", c.headless,
                 "Run without a window (software rendering, virtual time)");
    // The limit is 2 to the power 40, far beyond what an int holds, which is why the field is 64
    // bits wide.
    app.add_option("--frames", c.frames, "Exit after N frames")
        ->check(CountOf(std::int64_t{1} << 40));
    app.add_option("--seconds", c.seconds, "Exit after S seconds of frame time")->check(kSeconds);
    app.add_option("--autoplay", c.autoplay, "Let a bot play N levels, one JSON line per level")
        ->check(CountOf(1'000'000));
    app.add_option("--autoplay-give-up", c.autoplayGiveUp,
                   "With --autoplay: the bot lets level L run out once, declines more time, "
                   "looks at the missed differences and restarts")
        ->check(CountOf(1'000'000));
    auto* endlessOpt =
        app.add_option("--endless", c.endless,
                       "Let a bot play N endless-mode levels, one JSON line per level")
            ->check(CountOf(1'000'000));
    std::uint64_t endlessSeed = 0;
    auto* endlessSeedOpt =
        app.add_option("--endless-seed", endlessSeed,
                       "Seed of the first endless scene (the finish screen shows it)");
    app.add_option("--screenshot", c.screenshotDir, "Write a PNG of every screen shown into DIR");
    app.add_flag("--tour", c.tour,
                 "With --headless --screenshot DIR: show every screen and popup in turn, "
                 "write DIR/<screen>.png for each, then exit");
    app.add_option("--screen", c.screen,
                   "Go to this screen and stay there (for measuring): start, level, level-red "
                   "(the countdown held in its red range), pause or finish")
        ->check(CLI::IsMember({"start", "level", "level-red", "pause", "finish"}));
    // The returned option is kept so that --replay can exclude it; CLI11 then refuses a line that
    // has both.
    auto* record = app.add_option("--record", c.recordFile,
                                  "Keep every touch and key of the run in FILE (JSON lines)");
    app.add_option("--replay", c.replayFile,
                   "Play a recorded FILE back, headless, to the same result")
        ->excludes(record);
    std::string challenge;
    app.add_option("--challenge", challenge,
                   "With --autoplay N: play N stages of that day's challenge (YYYY-MM-DD)");
    app.add_option("--data-dir", c.dataDir, "Folder for saved state, caches and logs");
    app.add_option("--content", c.contentDir, "Folder of packaged content");
    app.add_option("--scene-url", c.sceneUrl, "Base URL of the scene server");
    app.add_option("--promo-url", c.promoUrl, "Base URL of the promotion server");
    app.add_option("--probe-url", c.probeUrl,
                   "Address the internet check asks (default: the scene server)");
    app.add_option("--locale", c.locale, "Language code, e.g. en, de, fr");
    app.add_option("--picture-stats", c.pictureStatsFile,
                   "At exit write the bytes of texture pixels alive at most and at the end "
                   "to FILE (JSON)");
    app.add_option("--now", c.nowText, "Pretend the time is this ISO 8601 moment");
    auto* seedOpt = app.add_option("--seed", seed, "Seed for every random draw");
    app.add_option("--ads", c.ads, "Ad stand-in settings, e.g. fill=0.8,latency=1.5");
    app.add_option("--size", size, "Window size WxH (default 540x960)");
    app.add_option("--log-level", c.logLevel, "info, error or off")
        ->check(CLI::IsMember({"info", "error", "off"}));
    app.add_option("--last-frame-stamp", c.lastFrameStampFile,
                   "After the last frame write the monotonic clock in nanoseconds into FILE");

    // The checks below stay inside the try because ValidationError is a ParseError: throwing one
    // gives the same printed message and exit code as a fault CLI11 finds itself. They run from
    // top to bottom and the first failure is the one reported.
    try {
        app.parse(argc, argv);
        // Without --size the width and height keep their defaults, 540 and 960.
        if (!size.empty()) {
            if (std::string err = ParseSize(size, c.width, c.height); !err.empty()) {
                throw CLI::ValidationError("--size", err);
            }
        }
        // Tests the value, not the presence of the flag, so "--endless 0" counts as not asked for
        // and clashes with nothing.
        if (c.endless > 0 && (c.autoplay > 0 || c.tour || !c.replayFile.empty())) {
            throw CLI::ValidationError("--endless", "not with --autoplay, --tour or --replay");
        }
        // --endless is missing from this test because the one above has already refused it
        // together with --replay.
        if (!c.replayFile.empty() && (!c.headless || c.autoplay > 0 || c.tour)) {
            throw CLI::ValidationError("--replay",
                                       "needs --headless, without --autoplay or --tour");
        }
        if (!c.screen.empty() &&
            (c.tour || c.autoplay > 0 || c.endless > 0 || !c.replayFile.empty())) {
            throw CLI::ValidationError("--screen",
                                       "not with --tour, --autoplay, --endless or --replay");
        }
        if (c.tour && (!c.headless || c.screenshotDir.empty())) {
            throw CLI::ValidationError("--tour", "needs --headless and --screenshot DIR");
        }
        if (!c.contentDir.empty() && !std::filesystem::is_directory(c.contentDir)) {
            // A game without its content would start blank and wait for ever.
            throw CLI::ValidationError("--content", "no such folder: " + c.contentDir);
        }
        if (!challenge.empty()) {
            c.challenge = ParseDay(challenge);
            if (!c.challenge) {
                throw CLI::ValidationError("--challenge", "not a date YYYY-MM-DD: " + challenge);
            }
            // Needing --autoplay also rules out --endless, since those two were refused together
            // above.
            if (c.autoplay <= 0) {
                throw CLI::ValidationError("--challenge", "needs --autoplay N");
            }
        }
        // Both forms are kept: nowText as typed and now as the parsed moment.
        if (!c.nowText.empty()) {
            auto t = engine::DateTime::ParseIso(c.nowText);
            if (!t) {
                throw CLI::ValidationError("--now", "not an ISO 8601 time: " + c.nowText);
            }
            c.now = *t;
        }
    } catch (const CLI::ParseError& e) {
        // CLI11 also leaves parse by an exception for --help and --version; app.exit prints their
        // text and returns 0. Its various nonzero codes are all turned into kUsageError, so a
        // caller has one status to test for.
        const int code = app.exit(e);  // prints the help or the error
        return code == 0 ? 0 : kUsageError;
    }
    // Asks whether the flag was given instead of looking at the number, because 0 is a valid seed:
    // "--seed 0" sets c.seed to 0, while no flag leaves it empty.
    if (seedOpt->count() > 0) {
        c.seed = seed;
    }
    if (endlessSeedOpt->count() > 0) {
        c.endlessSeed = endlessSeed;
    }
    (void)endlessOpt;
    return c;
}
