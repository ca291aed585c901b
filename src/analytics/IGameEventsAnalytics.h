#pragma once
// The game-event builders that play, the level loop and the screens call. Each is
// fire and forget: it queues the event and returns; dispatch happens once per frame.

#include <string_view>

#include "src/analytics/LevelFinishValues.h"

namespace quorvane::analytics {

enum class AbGroupEventType { Add = 0, Remove = 1 };
enum class LevelStateTypes { pause = 0, resume = 1 };
enum class ActivityTypes { active = 0, idle = 1 };
enum class PopupShowTypes { settings = 0, faq = 1, gdpr = 2, watch_ad_to_end = 3, quit_game = 4 };
enum class PopupShowStatus { show = 0, close = 1, accept = 2, autoshow = 3 };
enum class SettingsTypes { sounds = 0, music = 1, vibro = 2, timer = 3 };
enum class SettingsStatus { on = 0, off = 1 };
enum class CrossPromotionStatus { show = 0, autoshow = 1, get_app = 2, get_reward = 3 };
enum class CrossPromotionPlacement {
    settings = 0,
    start_window = 1,
    next_level_window = 2,
    NextLevelLogic = 3
};
enum class CrossPromotionShowReason { rotation = 0, open_tab = 1 };

class IGameEventsAnalytics {
public:
    virtual ~IGameEventsAnalytics() = default;

    // Saved state and the level loop.
    virtual void SendEvent__ab_group_main(AbGroupEventType type, std::string_view name) = 0;
    virtual void SendEvent__game_started(std::string_view langCode, std::string_view regionCode,
                                         std::string_view scriptCode,
                                         std::string_view locaFileName) = 0;
    virtual void SendEvent__session(int fpscnt, int levels_completed) = 0;
    virtual void SendEvent_user_props_debug() = 0;
    virtual void SendEvent__game_start_level() = 0;
    virtual void SendEvent__level_start(int level_number, int level_loop, int level_count,
                                        std::string_view sceneName, int diff) = 0;
    virtual void SendEvent__game_complete_level() = 0;
    virtual void SendEvent__game_fail_level() = 0;

    // Level play.
    virtual void SendEvent__game_complete_step(std::string_view step_name, int step_number) = 0;
    virtual void SendEvent__tutorial_level(int level_number, int item_found,
                                           std::string_view item_name) = 0;
    virtual void SendEvent__level_state(LevelStateTypes status) = 0;
    virtual void SendEvent__activity(ActivityTypes status) = 0;
    virtual void SendEvent__level_finish(const LevelFinishValues& values) = 0;
    // Kept and sent on the next start (the app may be closing).
    virtual void SendEventLate__level_finish(const LevelFinishValues& values) = 0;
    virtual void SendEvent__daily_challenges_level_finish(
        const DailyChallengeLevelFinishValues& values) = 0;
    virtual void SendEventLate__daily_challenges_level_finish(
        const DailyChallengeLevelFinishValues& values) = 0;
    // A challenge stage begins; `progress` is the month's completed days in percent.
    virtual void SendEvent__daily_challenges_level_start(std::string_view level_name,
                                                         bool today_level, int day, int month,
                                                         int year, int progress, int stage_number,
                                                         bool fromChallengesScreen) = 0;

    // Loading screens.
    virtual void SendEvent__check_internet_popup(int level_number, bool connection) = 0;

    // Achievements: the screen opened (`enter_type` "start" or "finish"), a stage reached
    // (`achievent_type` is the achievement's name).
    virtual void SendEvent__achievements_screen_enter(std::string_view enter_type) = 0;
    virtual void SendEvent__achievement_receive(std::string_view achievent_type, int stages_count,
                                                int stage_completed,
                                                int stage_completed_overall) = 0;

    // Daily challenges: the screen opened (`enter_type` "start_screen" or "win_screen"), a help
    // page shown or the help closed.
    virtual void SendEvent__daily_challenges_screen_enter(std::string_view enter_type) = 0;
    virtual void SendEvent__daily_challenges_tutorial_show(int stage, PopupShowStatus status) = 0;

    // Popups and cross-promotion.
    virtual void SendEvent__rate_us_popup_show(int level) = 0;
    virtual void SendEvent__rate_us(int level, int rate_result, bool isNativePopup) = 0;
    virtual void SendEvent__popup_show(PopupShowTypes type, PopupShowStatus status) = 0;
    virtual void SendEvent__settings(SettingsTypes type, SettingsStatus status) = 0;
    virtual void SendEvent__cross_promotion(CrossPromotionStatus status,
                                            CrossPromotionPlacement placement,
                                            CrossPromotionShowReason show_reason,
                                            std::string_view game_id, std::string_view reward_name,
                                            int rewardcount) = 0;
};

}  // namespace quorvane::analytics
