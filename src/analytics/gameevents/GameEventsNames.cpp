/*
 * Looks up an event name's text or number and decides which names leave the game. Both lookups
 * scan one constant table from the front, so they agree on which names exist, while the filter is
 * a separate switch. A new name therefore needs a table row to have a text and to be found by
 * number, and a case in the filter to get through.
 */
#include "src/analytics/gameevents/GameEventsNames.h"

#include <array>
#include <utility>

namespace quorvane::analytics::gameevents {
namespace {

using N = GameEventsNames;

// Rows follow the enum's order, though the scans don't rely on it. The numbers have gaps (7 to 12
// and 46), so they can't serve as indexes: rate_us_popup_show is number 13 but sits at index 7.
constexpr std::pair<N, std::string_view> kNames[] = {
    {N::video_ads_available, "video_ads_available"},
    {N::video_ads_started, "video_ads_started"},
    {N::video_ads_watch, "video_ads_watch"},
    {N::ad_interstitial_start, "ad_interstitial_start"},
    {N::ad_interstitial_show, "ad_interstitial_show"},
    {N::ad_rewarded_start, "ad_rewarded_start"},
    {N::ad_rewarded_show, "ad_rewarded_show"},
    {N::rate_us_popup_show, "rate_us_popup_show"},
    {N::rate_us, "rate_us"},
    {N::level_start, "level_start"},
    {N::level_finish, "level_finish"},
    {N::removeads_show, "removeads_show"},
    {N::cross_promotion, "cross_promotion"},
    {N::daily_challenges_screen_enter, "daily_challenges_screen_enter"},
    {N::daily_challenges_level_start, "daily_challenges_level_start"},
    {N::daily_challenges_level_finish, "daily_challenges_level_finish"},
    {N::daily_challenges_tutorial_show, "daily_challenges_tutorial_show"},
    {N::ads_error, "ads_error"},
    {N::achievements_screen_enter, "achievements_screen_enter"},
    {N::achievement_receive, "achievement_receive"},
    {N::game_start_level, "game_start_level"},
    {N::game_complete_level, "game_complete_level"},
    {N::game_complete_step, "game_complete_step"},
    {N::game_fail_level, "game_fail_level"},
    {N::check_internet_popup, "check_internet_popup"},
    {N::tutorial, "tutorial"},
    {N::tutorial_level, "tutorial_level"},
    {N::game_entered_pushchecker, "game_entered_pushchecker"},
    {N::level_lose_popup, "level_lose_popup"},
    {N::life_popup, "life_popup"},
    {N::chest_reward, "chest_reward"},
    {N::game_started, "game_started"},
    {N::popup_show, "popup_show"},
    {N::offer_show_popup, "offer_show_popup"},
    {N::level_state, "level_state"},
    {N::settings, "settings"},
    {N::activity, "activity"},
    {N::session, "session"},
    {N::bi_install, "bi_install"},
    {N::ab_group_main, "ab_group_main"},
    {N::user_props_debug, "user_props_debug"},
};

}  // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view GameEventName(GameEventsNames name) {
    for (const auto& [n, text] : kNames) {
        if (n == name) {
            return text;
        }
    }
    return {};
}

// Only a number with a row yields a name, so 46 gives nullopt rather than a cast to a value
// without an enumerator. Zero can't signal failure, because it is video_ads_available.
std::optional<GameEventsNames> GameEventsNameFromNumber(int number) {
    for (const auto& entry : kNames) {
        if (static_cast<int>(entry.first) == number) {
            return entry.first;
        }
    }
    return std::nullopt;
}

bool IsDispatched(GameEventsNames name) {
    switch (name) {
        case N::video_ads_available:
        case N::video_ads_started:
        case N::video_ads_watch:
        case N::rate_us:
        case N::level_start:
        case N::level_finish:
        case N::removeads_show:
        case N::cross_promotion:
        case N::daily_challenges_screen_enter:
        case N::daily_challenges_level_start:
        case N::daily_challenges_level_finish:
        case N::daily_challenges_tutorial_show:
        case N::ads_error:
        case N::achievements_screen_enter:
        case N::achievement_receive:
        case N::check_internet_popup:
        case N::tutorial_level:
        case N::game_started:
        case N::popup_show:
        case N::settings:
        case N::session:
            return true;
        // An unlisted name is dropped, as happens to rate_us_popup_show and level_state, and this
        // default keeps common switch warnings quiet about the omission.
        default:
            return false;
    }
}

}  // namespace quorvane::analytics::gameevents
