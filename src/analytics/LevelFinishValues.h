#pragma once
// The values of a level-finish report, as the play controller computes them.

#include <optional>
#include <string>
#include <vector>

struct LevelFinishValues {
    struct TopWrong {
        std::string name;
        int count = 0;  // wrong taps counted against it
    };

    int level_number = 0;
    int level_loop = 0;
    std::string result;  // "win", "lose", "level_exit", "game_closed"
    std::string reason;
    int time = 0;
    int progress = 0;
    int hints_find = 0;
    int miss_click_rate = 0;
    std::string level_name;
    int level_diff = 0;
    int played_levels_count = 0;
    int continue_cnt = 0;
    int video_ads_level_save = 0;            // 1: time_up, 0: none
    std::vector<TopWrong> top_wrong_images;  // most missed first
    std::optional<std::vector<std::string>> not_found_items;
    int hintoffer_show_count = 0;
    int timeoffer_show_count = 0;
    int removetimeroffer_show_count = 0;
};

// The values of a challenge stage's finish report.
struct DailyChallengeLevelFinishValues {
    std::string level_name;
    int time = 0;
    int hints_find = 0;
    std::string result;  // as for a level
    int progress = 0;    // percent of the month's days completed
    int date = 0;
    int month = 0;
    int year = 0;
    bool today_level = false;
    int stage_number = 0;
    std::string reason;
    int miss_click_rate = 0;
    int continue_cnt = 0;
    int hintoffer_show_count = 0;
};
