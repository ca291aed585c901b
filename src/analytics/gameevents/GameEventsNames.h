#pragma once
// The game's analytics event names. The numbers are part of the stored form of
// late events; the name as written is the text sent.

#include <optional>
#include <string_view>

namespace quorvane::analytics::gameevents {

enum class GameEventsNames {
    video_ads_available = 0,
    video_ads_started = 1,
    video_ads_watch = 2,
    ad_interstitial_start = 3,
    ad_interstitial_show = 4,
    ad_rewarded_start = 5,
    ad_rewarded_show = 6,
    rate_us_popup_show = 13,
    rate_us = 14,
    level_start = 15,
    level_finish = 16,
    removeads_show = 17,
    cross_promotion = 18,
    daily_challenges_screen_enter = 19,
    daily_challenges_level_start = 20,
    daily_challenges_level_finish = 21,
    daily_challenges_tutorial_show = 22,
    ads_error = 23,
    achievements_screen_enter = 24,
    achievement_receive = 25,
    game_start_level = 26,
    game_complete_level = 27,
    game_complete_step = 28,
    game_fail_level = 29,
    check_internet_popup = 30,
    tutorial = 31,
    tutorial_level = 32,
    game_entered_pushchecker = 33,
    level_lose_popup = 34,
    life_popup = 35,
    chest_reward = 36,
    game_started = 37,
    popup_show = 38,
    offer_show_popup = 39,
    level_state = 40,
    settings = 41,
    activity = 42,
    session = 43,
    bi_install = 44,
    ab_group_main = 45,
    user_props_debug = 47,
};

// The text sent for a name; empty for a number no event uses.
std::string_view GameEventName(GameEventsNames name);
// The name stored under a number, if the number is one of the game's.
std::optional<GameEventsNames> GameEventsNameFromNumber(int number);
// Whether events of this name leave the game at all (the dispatch filter).
bool IsDispatched(GameEventsNames name);

}  // namespace quorvane::analytics::gameevents
