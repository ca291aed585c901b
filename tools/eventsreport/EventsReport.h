#pragma once
// What a data folder's analytics say, for people: reads the game events the
// metrics service received ("<data>/events/metrics.jsonl", one JSON object a
// line; ads shown are its video_ads_started and video_ads_watch events), sums
// them up as text and draws them as a chart (PNG through cairo).
// Lines that are not JSON objects are counted and skipped.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace eventsreport {

struct LevelPlay {
    int level = 0;
    std::string scene;
    std::string result;  // win, lose, level_exit, game_closed, ...
    std::string reason;
    int seconds = 0;
    int hints = 0;
    int missClickRate = 0;  // percent of all taps that were wrong
    int progress = 0;       // percent of the differences found
};

struct Report {
    int sessions = 0;  // app starts
    int levelsStarted = 0;
    std::vector<LevelPlay> finishes;     // in the order played
    std::map<std::string, int> adViews;  // "rewarded", "interstitial", ... → completed shows
    int adsStarted = 0;
    int skippedLines = 0;

    int LevelsWon() const;
    int Hints() const;
    int SecondsPlayed() const;
};

engine::Result<Report> Load(const std::filesystem::path& dataDir);
std::string FormatSummary(const Report& report);
// Time per level (bars coloured by result) with the wrong-tap rate and hints over it.
engine::Result<void> DrawChart(const Report& report, const std::filesystem::path& png);

}  // namespace eventsreport
