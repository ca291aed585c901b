/*
 * Gives game events a fixed vocabulary for parameters that take one of a few values: one scoped
 * enumeration per parameter, and an overload of Name that turns a value into text. Scoped
 * enumerations do not convert to each other or to numbers by themselves, so the argument's type
 * alone picks the overload. The numbers are local to each enumeration: the same word can have a
 * different number in another one.
 */
#pragma once
// Enumerations sent as parameter values: the value's name is the text sent
// (lower-cased on the way out like every string value).

#include <string_view>

namespace quorvane::analytics::gameevents {

enum class VideoAdsAvailableResultTypes {
    success = 0,
    not_available = 1,
    no_internet = 2,
    min_interval_interstitital = 3,
    min_interval_rewarded = 4,
    game_design = 5,
};
enum class VideoAdsStartedResult { start = 0, cancel = 1 };
enum class AdsError_AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class AdsError_Type { LoadError = 0, ShowError = 1 };
enum class CrossPromotionStatus { show = 0, autoshow = 1, get_app = 2, get_reward = 3 };
// Lower-casing adds no underscores: NextLevelLogic becomes nextlevellogic, not next_level_logic.
enum class CrossPromotionPlacement {
    settings = 0,
    start_window = 1,
    next_level_window = 2,
    NextLevelLogic = 3,
};
enum class CrossPromotionShowReason { rotation = 0, open_tab = 1 };
enum class DailyChallengesScreenEnterTypes { start_screen = 0, win_screen = 1 };
enum class DailyChallengesLevelStartEnterType { start_screen = 0, dc_screen = 1 };
enum class AchievementsScreenEnterTypes { start = 0, finish = 1 };
enum class LevelFinishResultTypes {
    win = 0,
    lose = 1,
    restart = 2,
    game_closed = 3,
    level_exit = 4
};
// Splits the result "lose" into time_up and bomb, which shifts the later numbers: game_closed is 3
// as a result but 4 as a reason. Convert between the two by name, not by cast.
enum class LevelFinishReasonTypes {
    win = 0,
    time_up = 1,
    bomb = 2,
    restart = 3,
    game_closed = 4,
    level_exit = 5,
};
// The numbers combine like bits: time_up (1) and bomb (2) together give time_up_and_bomb (3).
enum class LevelFinishVideAdsLevelSaveTypes {
    none = 0,
    time_up = 1,
    bomb = 2,
    time_up_and_bomb = 3
};
enum class LevelLoseReasonTypes { time_up = 0, bomb = 1 };
// 5 and 8 have no enumerator, so counting from 0 to 10 and casting does not give a named value
// each time.
enum class PopupShowTypes {
    settings = 0,
    faq = 1,
    gdpr = 2,
    watch_ad_to_end = 3,
    quit_game = 4,
    hints3_ad = 6,
    hint_ad = 7,
    times3_ad = 9,
    time_ad = 10,
};
enum class PopupShowStatus { show = 0, close = 1, accept = 2, autoshow = 3 };
enum class OfferShowPopupTypes { add_time = 0, no_bomb = 1, add_life = 2 };
enum class LevelStates { pause = 0, resume = 1 };
enum class SettingsTypes { sounds = 0, music = 1, vibro = 2, timer = 3 };
// on is 0, so casting a bool gives the opposite: true becomes off.
enum class SettingsStatus { on = 0, off = 1 };
enum class ActivityStatus { active = 0, idle = 1 };
enum class ABGroupActionTypes { Add = 0, Remove = 1 };

std::string_view Name(VideoAdsAvailableResultTypes v);
std::string_view Name(VideoAdsStartedResult v);
std::string_view Name(AdsError_AdType v);
std::string_view Name(AdsError_Type v);
std::string_view Name(CrossPromotionStatus v);
std::string_view Name(CrossPromotionPlacement v);
std::string_view Name(CrossPromotionShowReason v);
std::string_view Name(DailyChallengesScreenEnterTypes v);
std::string_view Name(DailyChallengesLevelStartEnterType v);
std::string_view Name(AchievementsScreenEnterTypes v);
std::string_view Name(LevelFinishResultTypes v);
std::string_view Name(LevelFinishReasonTypes v);
std::string_view Name(LevelFinishVideAdsLevelSaveTypes v);
std::string_view Name(LevelLoseReasonTypes v);
std::string_view Name(PopupShowTypes v);
std::string_view Name(PopupShowStatus v);
std::string_view Name(OfferShowPopupTypes v);
std::string_view Name(LevelStates v);
std::string_view Name(SettingsTypes v);
std::string_view Name(SettingsStatus v);
std::string_view Name(ActivityStatus v);
std::string_view Name(ABGroupActionTypes v);

}  // namespace quorvane::analytics::gameevents
