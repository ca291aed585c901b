#pragma once
// What a level-finish report carries, named as the report names it.

#include <optional>
#include <string>
#include <vector>

#include "src/analytics/gameevents/GameEventsParamTypes.h"

namespace quorvane::analytics::gameevents {

struct TopWrongImage {
    std::string name;
    int count = 0;
};

struct LevelFinishEventArgs {
    int level_number = 0;
    int level_loop = 0;
    LevelFinishResultTypes result = LevelFinishResultTypes::win;
    int time = 0;      // seconds played
    int progress = 0;  // percent of items found
    int hints_find = 0;
    int miss_click_rate = 0;  // percent of wrong taps among all taps
    std::string level_name;
    int level_diff = 0;
    int played_levels_count = 0;
    int continue_cnt = 0;
    LevelFinishReasonTypes reason = LevelFinishReasonTypes::win;
    LevelFinishVideAdsLevelSaveTypes video_ads_level_save = LevelFinishVideAdsLevelSaveTypes::none;
    std::vector<TopWrongImage> top_wrong_images;  // in the scene's order, most missed first
    std::optional<std::vector<std::string>> not_found_items;  // given on a loss
    int hintoffer_show_count = 0;
    int timeoffer_show_count = 0;
    int removetimeroffer_show_count = 0;
};

struct DailyChallengeLevelFinishEventArgs {
    std::string level_name;
    int time = 0;
    int hints_find = 0;
    LevelFinishResultTypes result = LevelFinishResultTypes::win;
    int progress = 0;  // percent of the month's days completed
    int date = 0;
    int month = 0;
    int year = 0;
    bool today_level = false;
    int stage_number = 0;
    LevelFinishReasonTypes reason = LevelFinishReasonTypes::win;
    int miss_click_rate = 0;
    int continue_cnt = 0;
    int hintoffer_show_count = 0;
};

}  // namespace quorvane::analytics::gameevents
