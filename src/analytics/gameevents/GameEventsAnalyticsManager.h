#pragma once
// Every analytics event of the game goes through here. A builder names the
// event's parameters; the manager normalises them (keys and strings lower-case,
// "currency" upper-case, spaces to "_"), attaches the cohort groups, drops names
// outside the dispatch filter, queues the rest and hands them to the providers.
//
// Order and time: events leave in the order raised. A send pass runs after each
// accepted event and once per frame, and does nothing before the first
// initialisation frame; events raised earlier wait in the queue.
// Late events: video_ads_watch, level_finish and daily_challenges_level_finish
// can be stored instead of sent ("save_data_events_late_event_<number>", one per
// name, the newest wins) for when the process may die before a level or an ad
// ends. A stored one goes out at the next start unless an event of the same
// name was sent first, and at most once: its key is deleted before it is sent.
// Threads: the builders of sent events may be called from any thread (the queue
// is locked; one raised elsewhere goes out with the next frame's pass). The late
// builders, the send pass, the store and the providers belong to the main thread.
// Process-wide: the queue, the instance and the availability throttle;
// ResetForTests() clears them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Clock.h"
#include "engine/core/Task.h"
#include "src/analytics/gameevents/GameEventsNames.h"
#include "src/analytics/gameevents/GameEventsParamTypes.h"
#include "src/analytics/gameevents/IGameEventsAnalyticsProvider.h"
#include "src/analytics/gameevents/LevelFinishEventArgs.h"

namespace quorvane::analytics::gameevents {

class GameEventsAnalyticsManager : public engine::Behaviour {
public:
    struct EventData {
        GameEventsNames EventName = GameEventsNames::session;
        nlohmann::json Parameters = nlohmann::json::object();
        nlohmann::json AdditionalParams = nlohmann::json::object();

        // Normalises both maps and attaches the cohort groups text.
        EventData(GameEventsNames name, nlohmann::json parameters,
                  nlohmann::json additionalParams = nlohmann::json::object());
    };

    // The stored form of a late event: the two maps as JSON object texts ("" when empty).
    struct EventDataLate {
        int EventName = 0;
        std::string Parameters;
        std::string AdditionalParams;
    };

    static constexpr std::string_view SAVE_DATA_EVENTS_LATE_EVENT =
        "save_data_events_late_event_{0}";
    static constexpr std::string_view RATE_US_POPUP_SHOW_REASON_FORMAT = "level_{0}_finished";

    static GameEventsAnalyticsManager* Instance();
    static std::string LateEventKey(GameEventsNames name);

    // Hands over the providers (called in array order for each event) and, when no
    // manager is the instance yet, makes this one the instance.
    void SetupDI(std::vector<IGameEventsAnalyticsProvider*> analyticsElems);
    // Runs the initialisation routine; ends when it has completed or the token is cancelled.
    engine::Task InitService(engine::CancellationToken token);
    bool Inited() const { return mInited; }

    // --- ads
    // ad_type: the ad kind's name ("Rewarded", "Interstitial", "Banner"); placement: its name.
    static void SendEvent__video_ads_available(std::string_view ad_type, std::string_view placement,
                                               VideoAdsAvailableResultTypes result,
                                               std::string_view networkName,
                                               std::string_view creativeId, bool connection);
    static void SendEvent__video_ads_started(std::string_view ad_type, std::string_view placement,
                                             VideoAdsStartedResult result,
                                             std::string_view networkName,
                                             std::string_view creativeId, bool connection);
    // result: the show result's name ("ClickAndWatch" is reported as "Clicked").
    static void SendEvent__video_ads_watch(std::string_view ad_type, std::string_view placement,
                                           int level_number, int level_loop,
                                           std::string_view level_name, int played_levels_count,
                                           int level_diff, std::string_view result,
                                           std::string_view networkName,
                                           std::string_view creativeId, bool connection);
    static void SendEventLate__video_ads_watch(std::string_view ad_type, std::string_view placement,
                                               int level_number, int level_loop,
                                               std::string_view level_name, int played_levels_count,
                                               int level_diff, std::string_view result,
                                               std::string_view networkName,
                                               std::string_view creativeId, bool connection);
    static void SendEvent__ads_error(AdsError_AdType adsType, AdsError_Type errorType,
                                     int errorCode, std::string_view errorCodeDescr,
                                     std::string_view errorMsg, std::string_view networkName);
    static void SendEvent__remove_ads_popup_show(int ads_watched, PopupShowStatus status);

    // --- levels
    static void SendEvent__level_start(int level_number, int level_loop, int level_count,
                                       std::string_view sceneName, int diff);
    static void SendEvent__level_finish(const LevelFinishEventArgs& args);
    static void SendEventLate__level_finish(const LevelFinishEventArgs& args);
    static void SendEvent__tutorial_level(int level_number, int item_found,
                                          std::string_view item_name);
    static void SendEvent__check_internet_popup(int level_number, bool connection);
    static void SendEvent__level_state(LevelStates status);
    static void SendEvent__activity(ActivityStatus status);
    static void SendEvent__level_lose_popup(LevelLoseReasonTypes reason);

    // --- daily challenges and achievements
    static void SendEvent__daily_challenges_screen_enter(
        DailyChallengesScreenEnterTypes enter_type);
    static void SendEvent__daily_challenges_level_start(
        std::string_view level_name, bool today_level, int day, int month, int year, int progress,
        int stage_number, DailyChallengesLevelStartEnterType enter_type);
    static void SendEvent__daily_challenges_level_finish(
        const DailyChallengeLevelFinishEventArgs& args);
    static void SendEventLate__daily_challenges_level_finish(
        const DailyChallengeLevelFinishEventArgs& args);
    static void SendEvent__daily_challenges_tutorial_show(int stage, PopupShowStatus status);
    static void SendEvent__achievements_screen_enter(AchievementsScreenEnterTypes enter_type);
    static void SendEvent__achievement_receive(std::string_view achievent_type, int stages_count,
                                               int stage_completed, int stage_completed_overall);

    // --- screens, settings, app
    static void SendEvent__rate_us(int level, int rate_result, bool isNativePopup);
    static void SendEvent__rate_us_popup_show(int level);
    static void SendEvent__cross_promotion(CrossPromotionStatus status,
                                           CrossPromotionPlacement placement,
                                           CrossPromotionShowReason show_reason,
                                           std::string_view game_id, std::string_view reward_name,
                                           int rewardcount);
    static void SendEvent__game_started(std::string_view langCode, std::string_view regionCode,
                                        std::string_view scriptCode, std::string_view locaFileName);
    static void SendEvent__popup_show(PopupShowTypes type, PopupShowStatus status);
    static void SendEvent__settings(SettingsTypes type, bool switchedOn);
    static void SendEvent__ab_group_main(ABGroupActionTypes action, std::string_view group);
    static void SendEvent_user_props_debug();
    static void SendEvent__game_entered_pushchecker();

    // Kept for their callers; they send nothing.
    static void SendEvent__session(int fpscnt, int levels_completed);
    static void SendEvent__offer_show_popup(OfferShowPopupTypes popup_name);
    static void SendEvent__game_start_level();
    static void SendEvent__game_complete_level();
    static void SendEvent__game_complete_step(std::string_view step_name, int step_number);
    static void SendEvent__game_fail_level();

    static void ResetForTests();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void AddEvent(EventData event);
    static void AddEventLate(EventData event);
    engine::Task Init(std::function<void()> complete);
    void SendPass();
    void RestoreLateEvent(GameEventsNames name);

    bool mInited = false;
    bool mSending = false;
    std::vector<IGameEventsAnalyticsProvider*> mAnalyticsElems;
};

}  // namespace quorvane::analytics::gameevents
