/*
 * Turns the callers' plain values into the report's own types and hands them to the static
 * builders of GameEventsAnalyticsManager, which do the queueing, saving and sending. Values are
 * converted in three ways: text is matched against enumerator names, two-way choices become one of
 * two enumerators, and enumerations with shared numbering are cast through int. The two finish
 * events carry many fields, so they pass through the ToArgs overloads, which the immediate and the
 * Late variants share. Unknown text falls back to a fixed enumerator instead of failing, so the
 * event still goes on to the manager.
 */
#include "src/analytics/gameevents/GameEventsAnalytics.h"

#include "src/analytics/gameevents/GameEventsAnalyticsManager.h"

namespace quorvane::analytics::gameevents {
namespace {

using M = GameEventsAnalyticsManager;

// Finds the enumerator whose Name equals the text exactly; case is not folded here. Empty or
// unknown text gives restart. Only the enumerators in this list are tried, so a newly added result
// must be listed too, or its text would be reported as restart.
LevelFinishResultTypes ResultType(std::string_view text) {
    for (auto v : {LevelFinishResultTypes::win, LevelFinishResultTypes::lose,
                   LevelFinishResultTypes::restart, LevelFinishResultTypes::game_closed,
                   LevelFinishResultTypes::level_exit}) {
        if (Name(v) == text) {
            return v;
        }
    }
    return LevelFinishResultTypes::restart;
}

// Works like ResultType over a different set: time_up and bomb are reasons but not results, while
// lose is a result and has no entry here. A caller that passes the result text as the reason
// therefore gets restart for a lost level.
LevelFinishReasonTypes ReasonType(std::string_view text) {
    for (auto v : {LevelFinishReasonTypes::win, LevelFinishReasonTypes::time_up,
                   LevelFinishReasonTypes::bomb, LevelFinishReasonTypes::restart,
                   LevelFinishReasonTypes::game_closed, LevelFinishReasonTypes::level_exit}) {
        if (Name(v) == text) {
            return v;
        }
    }
    return LevelFinishReasonTypes::restart;
}

}  // namespace

// Copies the values field by field and converts the two texts and the level-save number. That
// number is range-checked before the cast: 0 to 3 are kept, and anything else becomes 0, so 7 or
// -1 both end as 0. Designated initialisers must follow the declaration order of
// LevelFinishEventArgs, so a new field has to be placed accordingly.
LevelFinishEventArgs GameEventsAnalytics::ToArgs(const LevelFinishValues& v) {
    LevelFinishEventArgs a{
        .level_number = v.level_number,
        .level_loop = v.level_loop,
        .result = ResultType(v.result),
        .time = v.time,
        .progress = v.progress,
        .hints_find = v.hints_find,
        .miss_click_rate = v.miss_click_rate,
        .level_name = v.level_name,
        .level_diff = v.level_diff,
        .played_levels_count = v.played_levels_count,
        .continue_cnt = v.continue_cnt,
        .reason = ReasonType(v.reason),
        .video_ads_level_save = static_cast<LevelFinishVideAdsLevelSaveTypes>(
            v.video_ads_level_save >= 0 && v.video_ads_level_save <= 3 ? v.video_ads_level_save
                                                                       : 0),
        .not_found_items = v.not_found_items,
        .hintoffer_show_count = v.hintoffer_show_count,
        .timeoffer_show_count = v.timeoffer_show_count,
        .removetimeroffer_show_count = v.removetimeroffer_show_count,
    };
    // The order is kept, because the manager numbers these entries by position: the first becomes
    // top_wrong_name_1 and top_wrong_count_1.
    for (const auto& e : v.top_wrong_images) {
        a.top_wrong_images.push_back({.name = e.name, .count = e.count});
    }
    // The same arguments serve the immediate and the Late event, so both report identical
    // parameters for the same values.
    return a;
}

// The daily variant shares the result and reason matching, including the fallback to restart, but
// has no level-save number to check and no image or item lists to copy.
DailyChallengeLevelFinishEventArgs GameEventsAnalytics::ToArgs(
    const DailyChallengeLevelFinishValues& v) {
    return {.level_name = v.level_name,
            .time = v.time,
            .hints_find = v.hints_find,
            .result = ResultType(v.result),
            .progress = v.progress,
            .date = v.date,
            .month = v.month,
            .year = v.year,
            .today_level = v.today_level,
            .stage_number = v.stage_number,
            .reason = ReasonType(v.reason),
            .miss_click_rate = v.miss_click_rate,
            .continue_cnt = v.continue_cnt,
            .hintoffer_show_count = v.hintoffer_show_count};
}

// Only Add maps to Add; any other value of the type is reported as Remove.
void GameEventsAnalytics::SendEvent__ab_group_main(AbGroupEventType type, std::string_view name) {
    M::SendEvent__ab_group_main(
        type == AbGroupEventType::Add ? ABGroupActionTypes::Add : ABGroupActionTypes::Remove, name);
}
void GameEventsAnalytics::SendEvent__game_started(std::string_view langCode,
                                                  std::string_view regionCode,
                                                  std::string_view scriptCode,
                                                  std::string_view locaFileName) {
    M::SendEvent__game_started(langCode, regionCode, scriptCode, locaFileName);
}
void GameEventsAnalytics::SendEvent__session(int fpscnt, int levels_completed) {
    M::SendEvent__session(fpscnt, levels_completed);
}
void GameEventsAnalytics::SendEvent_user_props_debug() {
    M::SendEvent_user_props_debug();
}
void GameEventsAnalytics::SendEvent__game_start_level() {
    M::SendEvent__game_start_level();
}
// The scene name is reported under the key level_name and diff under level_diff, the same keys the
// level finish event uses.
void GameEventsAnalytics::SendEvent__level_start(int level_number, int level_loop, int level_count,
                                                 std::string_view sceneName, int diff) {
    M::SendEvent__level_start(level_number, level_loop, level_count, sceneName, diff);
}
void GameEventsAnalytics::SendEvent__game_complete_level() {
    M::SendEvent__game_complete_level();
}
void GameEventsAnalytics::SendEvent__game_fail_level() {
    M::SendEvent__game_fail_level();
}
void GameEventsAnalytics::SendEvent__game_complete_step(std::string_view step_name,
                                                        int step_number) {
    M::SendEvent__game_complete_step(step_name, step_number);
}
void GameEventsAnalytics::SendEvent__tutorial_level(int level_number, int item_found,
                                                    std::string_view item_name) {
    M::SendEvent__tutorial_level(level_number, item_found, item_name);
}
// Anything other than pause is reported as resume.
void GameEventsAnalytics::SendEvent__level_state(LevelStateTypes status) {
    M::SendEvent__level_state(status == LevelStateTypes::pause ? LevelStates::pause
                                                               : LevelStates::resume);
}
// Anything other than active is reported as idle.
void GameEventsAnalytics::SendEvent__activity(ActivityTypes status) {
    M::SendEvent__activity(status == ActivityTypes::active ? ActivityStatus::active
                                                           : ActivityStatus::idle);
}
// Queues the event for sending in this run, unlike the Late variant below, which only saves it.
void GameEventsAnalytics::SendEvent__level_finish(const LevelFinishValues& values) {
    M::SendEvent__level_finish(ToArgs(values));
}
// Stores the event under a key of its own instead of queueing it. It goes out at the next
// start-up, unless a later level finish event is sent first and removes the saved copy.
void GameEventsAnalytics::SendEventLate__level_finish(const LevelFinishValues& values) {
    M::SendEventLate__level_finish(ToArgs(values));
}
void GameEventsAnalytics::SendEvent__daily_challenges_level_finish(
    const DailyChallengeLevelFinishValues& values) {
    M::SendEvent__daily_challenges_level_finish(ToArgs(values));
}
// Saved separately from the ordinary level finish, since each event name has its own key; saving
// one does not overwrite the other.
void GameEventsAnalytics::SendEventLate__daily_challenges_level_finish(
    const DailyChallengeLevelFinishValues& values) {
    M::SendEventLate__daily_challenges_level_finish(ToArgs(values));
}
// The flag picks the reported entry point: true gives dc_screen, false gives start_screen.
void GameEventsAnalytics::SendEvent__daily_challenges_level_start(std::string_view level_name,
                                                                  bool today_level, int day,
                                                                  int month, int year, int progress,
                                                                  int stage_number,
                                                                  bool fromChallengesScreen) {
    M::SendEvent__daily_challenges_level_start(
        level_name, today_level, day, month, year, progress, stage_number,
        fromChallengesScreen ? DailyChallengesLevelStartEnterType::dc_screen
                             : DailyChallengesLevelStartEnterType::start_screen);
}
void GameEventsAnalytics::SendEvent__check_internet_popup(int level_number, bool connection) {
    M::SendEvent__check_internet_popup(level_number, connection);
}

// Only the exact text win_screen is recognised; all other text, empty included, counts as
// start_screen.
void GameEventsAnalytics::SendEvent__daily_challenges_screen_enter(std::string_view enter_type) {
    M::SendEvent__daily_challenges_screen_enter(
        enter_type == "win_screen" ? DailyChallengesScreenEnterTypes::win_screen
                                   : DailyChallengesScreenEnterTypes::start_screen);
}

// Inside this namespace the unqualified PopupShowStatus is the report's enumeration and the
// analytics:: one is the caller's. The cast goes by number, so both must keep the same numbering.
void GameEventsAnalytics::SendEvent__daily_challenges_tutorial_show(
    int stage, analytics::PopupShowStatus status) {
    M::SendEvent__daily_challenges_tutorial_show(
        stage, static_cast<PopupShowStatus>(static_cast<int>(status)));
}

// Only the exact text finish is recognised; all other text counts as start.
void GameEventsAnalytics::SendEvent__achievements_screen_enter(std::string_view enter_type) {
    GameEventsAnalyticsManager::SendEvent__achievements_screen_enter(
        enter_type == "finish" ? AchievementsScreenEnterTypes::finish
                               : AchievementsScreenEnterTypes::start);
}

void GameEventsAnalytics::SendEvent__achievement_receive(std::string_view achievent_type,
                                                         int stages_count, int stage_completed,
                                                         int stage_completed_overall) {
    GameEventsAnalyticsManager::SendEvent__achievement_receive(
        achievent_type, stages_count, stage_completed, stage_completed_overall);
}

void GameEventsAnalytics::SendEvent__rate_us_popup_show(int level) {
    M::SendEvent__rate_us_popup_show(level);
}

void GameEventsAnalytics::SendEvent__rate_us(int level, int rate_result, bool isNativePopup) {
    M::SendEvent__rate_us(level, rate_result, isNativePopup);
}

void GameEventsAnalytics::SendEvent__popup_show(analytics::PopupShowTypes type,
                                                analytics::PopupShowStatus status) {
    // The caller's values are the report's by number.
    M::SendEvent__popup_show(static_cast<PopupShowTypes>(static_cast<int>(type)),
                             static_cast<PopupShowStatus>(static_cast<int>(status)));
}

// The type is carried over by number, so the two SettingsTypes must stay numbered alike. The
// status is compared instead: on becomes true and any other value false.
void GameEventsAnalytics::SendEvent__settings(analytics::SettingsTypes type,
                                              analytics::SettingsStatus status) {
    M::SendEvent__settings(static_cast<SettingsTypes>(static_cast<int>(type)),
                           status == analytics::SettingsStatus::on);
}

// All three enumerations are carried over by number without a range check. Inserting or reordering
// an enumerator on one side alone would silently change what is reported.
void GameEventsAnalytics::SendEvent__cross_promotion(
    analytics::CrossPromotionStatus status, analytics::CrossPromotionPlacement placement,
    analytics::CrossPromotionShowReason show_reason, std::string_view game_id,
    std::string_view reward_name, int rewardcount) {
    M::SendEvent__cross_promotion(
        static_cast<CrossPromotionStatus>(static_cast<int>(status)),
        static_cast<CrossPromotionPlacement>(static_cast<int>(placement)),
        static_cast<CrossPromotionShowReason>(static_cast<int>(show_reason)), game_id, reward_name,
        rewardcount);
}

}  // namespace quorvane::analytics::gameevents
