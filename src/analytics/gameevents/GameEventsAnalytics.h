/*
 * Gives the static manager an object form, so code that depends on the interface can report events
 * without knowing the manager's queue, storage or providers. A call goes through the virtual
 * method, is converted where the types differ, and ends in the manager's builder of the same name.
 * Since no data is kept between calls, the order of calls matters only to the manager behind it.
 * Finish events come in pairs, one sent in this run and one saved for the next start.
 */
#pragma once
// The game-event builders for callers that are handed an IGameEventsAnalytics
// (play, the level loop, the saved state, the screens): each forwards to the
// class-wide builder of GameEventsAnalyticsManager, turning the callers' values
// into the report's enumerations. Holds no state.

#include "engine/core/Behaviour.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/analytics/gameevents/LevelFinishEventArgs.h"

namespace quorvane::analytics::gameevents {

// Joins the engine's Behaviour with the interface, so the same object can live in the engine and
// be passed to callers as an IGameEventsAnalytics.
class GameEventsAnalytics final : public engine::Behaviour, public IGameEventsAnalytics {
public:
    // Names the group being added or removed; this is an event of its own, apart from the groups
    // the manager attaches to the events it builds.
    void SendEvent__ab_group_main(AbGroupEventType type, std::string_view name) override;
    void SendEvent__game_started(std::string_view langCode, std::string_view regionCode,
                                 std::string_view scriptCode,
                                 std::string_view locaFileName) override;
    void SendEvent__session(int fpscnt, int levels_completed) override;
    void SendEvent_user_props_debug() override;
    void SendEvent__game_start_level() override;
    void SendEvent__level_start(int level_number, int level_loop, int level_count,
                                std::string_view sceneName, int diff) override;
    void SendEvent__game_complete_level() override;
    void SendEvent__game_fail_level() override;
    void SendEvent__game_complete_step(std::string_view step_name, int step_number) override;
    void SendEvent__tutorial_level(int level_number, int item_found,
                                   std::string_view item_name) override;
    void SendEvent__level_state(LevelStateTypes status) override;
    void SendEvent__activity(ActivityTypes status) override;
    void SendEvent__level_finish(const LevelFinishValues& values) override;
    // Saves instead of sending. A second call before the next start replaces the first, as there
    // is one saved slot per event name.
    void SendEventLate__level_finish(const LevelFinishValues& values) override;
    void SendEvent__daily_challenges_level_finish(
        const DailyChallengeLevelFinishValues& values) override;
    void SendEventLate__daily_challenges_level_finish(
        const DailyChallengeLevelFinishValues& values) override;
    void SendEvent__daily_challenges_level_start(std::string_view level_name, bool today_level,
                                                 int day, int month, int year, int progress,
                                                 int stage_number,
                                                 bool fromChallengesScreen) override;
    void SendEvent__check_internet_popup(int level_number, bool connection) override;
    // Takes text, not an enumerator: finish is matched exactly and anything else means start.
    void SendEvent__achievements_screen_enter(std::string_view enter_type) override;
    // Takes text as well: win_screen is matched exactly and anything else means start_screen.
    void SendEvent__daily_challenges_screen_enter(std::string_view enter_type) override;
    void SendEvent__daily_challenges_tutorial_show(int stage,
                                                   analytics::PopupShowStatus status) override;
    void SendEvent__achievement_receive(std::string_view achievent_type, int stages_count,
                                        int stage_completed, int stage_completed_overall) override;

    void SendEvent__rate_us_popup_show(int level) override;
    void SendEvent__rate_us(int level, int rate_result, bool isNativePopup) override;
    void SendEvent__popup_show(analytics::PopupShowTypes type,
                               analytics::PopupShowStatus status) override;
    void SendEvent__settings(analytics::SettingsTypes type,
                             analytics::SettingsStatus status) override;
    void SendEvent__cross_promotion(analytics::CrossPromotionStatus status,
                                    analytics::CrossPromotionPlacement placement,
                                    analytics::CrossPromotionShowReason show_reason,
                                    std::string_view game_id, std::string_view reward_name,
                                    int rewardcount) override;

    // Static and free of side effects, so the conversion can be used without an instance and
    // without raising an event.
    static LevelFinishEventArgs ToArgs(const LevelFinishValues& values);
    static DailyChallengeLevelFinishEventArgs ToArgs(const DailyChallengeLevelFinishValues& values);
};

}  // namespace quorvane::analytics::gameevents
