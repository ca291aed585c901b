/*
 * Covers the game-events manager from the static builders to the provider. A builder turns its
 * arguments into named parameters, the manager normalises and filters them, and the event then
 * goes out, waits for the service turn, or, for the late builders, is stored under a key made from
 * the event's number until the next start. Most tests call InitManager before raising anything,
 * because events raised earlier are held back. The stored events live in the fixture's store, so
 * RestartProcess is how a test sees them come back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnalyticsFixture.h"
#include "src/analytics/gameevents/GameEventsAnalytics.h"
#include "tests/support/LogCapture.h"

namespace analytics_test {
namespace {

using namespace quorvane::analytics::gameevents;
using json = nlohmann::json;
using M = GameEventsAnalyticsManager;

// A won level as the base case. The ad save, wrong taps and items left are not set here, and those
// are the keys a win must not carry. The three offer counts are not set either, yet they are still
// sent as 0.
LevelFinishEventArgs WinArgs() {
    return {.level_number = 7,
            .level_loop = 1,
            .result = LevelFinishResultTypes::win,
            .time = 42,
            .progress = 100,
            .hints_find = 1,
            .miss_click_rate = 0,
            .level_name = "Garden_01",
            .level_diff = 2,
            .played_levels_count = 9,
            .continue_cnt = 0,
            .reason = LevelFinishReasonTypes::win};
}

class GameEventsAnalyticsManagerTest : public AnalyticsFixture {};

// One row of the table: raise is kept as a function so it can run after the manager has started.
// params is the complete expected object, so an extra key fails just as a missing one does.
struct Case {
    const char* what;
    std::function<void()> raise;
    const char* name;
    json params;
};

TEST_F(GameEventsAnalyticsManagerTest, EachBuilderSendsItsNameParametersAndValueFormats) {
    // Changes the win into a loss with every optional part filled in. The row below captures it by
    // reference, so it has to live until the loop has run.
    LevelFinishEventArgs lose = WinArgs();
    lose.result = LevelFinishResultTypes::lose;
    lose.reason = LevelFinishReasonTypes::time_up;
    lose.progress = 50;
    lose.miss_click_rate = 33;
    lose.continue_cnt = 1;
    // One value stands for both saves and is sent as the joined text time_up/bomb.
    lose.video_ads_level_save = LevelFinishVideAdsLevelSaveTypes::time_up_and_bomb;
    // Each pair becomes two numbered keys, counted from 1: Red Lamp with 3 gives top_wrong_name_1
    // red_lamp and top_wrong_count_1 3.
    lose.top_wrong_images = {{"Red Lamp", 3}, {"cat", 1}};
    // Items left are numbered in list order too, so Blue Door is last_item_1 and bird is
    // last_item_2.
    lose.not_found_items = std::vector<std::string>{"Blue Door", "bird"};
    lose.hintoffer_show_count = 2;
    lose.timeoffer_show_count = 1;
    lose.removetimeroffer_show_count = 4;

    const std::vector<Case> cases = {
        {"win: no wrong-tap, item or ad-save keys",
         [] { M::SendEvent__level_finish(WinArgs()); },
         "level_finish",
         {{"level_number", 7},
          {"level_loop", 1},
          {"result", "win"},
          {"time", 42},
          {"progress", 100},
          {"hints_find", 1},
          {"miss_click_rate", 0},
          {"level_name", "garden_01"},
          {"level_diff", 2},
          {"level_count", 9},
          {"continue", 0},
          {"reason", "win"},
          {"hintoffer_show_count", 0},
          {"timeoffer_show_count", 0},
          {"removetimeroffer_show_count", 0}}},
        {"loss with wrong taps, items left and both ad saves",
         [&] { M::SendEvent__level_finish(lose); },
         "level_finish",
         {{"level_number", 7},
          {"level_loop", 1},
          {"result", "lose"},
          {"time", 42},
          {"progress", 50},
          {"hints_find", 1},
          {"miss_click_rate", 33},
          {"level_name", "garden_01"},
          {"level_diff", 2},
          {"level_count", 9},
          {"continue", 1},
          {"reason", "time_up"},
          {"hintoffer_show_count", 2},
          {"timeoffer_show_count", 1},
          {"removetimeroffer_show_count", 4},
          {"video_ads_level_save", "time_up/bomb"},
          {"top_wrong_name_1", "red_lamp"},
          {"top_wrong_count_1", 3},
          {"top_wrong_name_2", "cat"},
          {"top_wrong_count_2", 1},
          {"last_item_1", "blue_door"},
          {"last_item_2", "bird"}}},
        {"level start",
         [] { M::SendEvent__level_start(3, 2, 14, "Kitchen 02", 1); },
         "level_start",
         {{"level_number", 3},
          {"level_loop", 2},
          {"level_count", 14},
          {"level_name", "kitchen_02"},
          {"level_diff", 1}}},
        {"watch: ClickAndWatch reads Clicked, loop 0 and empty network left out",
         [] {
             // After the placement come level number 4 and loop 0, then the level name, level
             // count 6 and difficulty 1. The empty creative id is left out just like the empty
             // network.
             M::SendEvent__video_ads_watch("Rewarded", "Add_Time", 4, 0, "scene_4", 6, 1,
                                           "ClickAndWatch", "", "", true);
         },
         "video_ads_watch",
         {{"ad_type", "rewarded"},
          {"placement", "add_time"},
          {"level_number", 4},
          {"level_name", "scene_4"},
          {"level_count", 6},
          {"level_diff", 1},
          {"result", "clicked"},
          {"connection", true}}},
        {"watch with loop, network and creative",
         [] {
             // Difficulty 0 is still sent; of the level numbers it is only a zero loop that drops
             // its key. Normalising swaps spaces for underscores but keeps a dash, so Ad Net
             // becomes ad_net and C-9 becomes c-9.
             M::SendEvent__video_ads_watch("Interstitial", "game_restart", 61, 2, "s", 70, 0,
                                           "Canceled", "Ad Net", "C-9", false);
         },
         "video_ads_watch",
         {{"ad_type", "interstitial"},
          {"placement", "game_restart"},
          {"level_number", 61},
          {"level_name", "s"},
          {"level_count", 70},
          {"level_diff", 0},
          {"result", "canceled"},
          {"connection", false},
          {"level_loop", 2},
          {"networkname", "ad_net"},
          {"creative_id", "c-9"}}},
        {"availability of an unknown ad kind",
         [] {
             // An ad kind that isn't known keeps its ad_type key with an empty value, while an
             // empty network or creative loses its key altogether.
             M::SendEvent__video_ads_available("Native", "Hint",
                                               VideoAdsAvailableResultTypes::success, "", "", true);
         },
         "video_ads_available",
         {{"ad_type", ""}, {"placement", "hint"}, {"result", "success"}, {"connection", true}}},
        {"show started",
         [] {
             // The network is given and the creative is empty, so just one of the two optional
             // keys appears: each is decided on its own.
             M::SendEvent__video_ads_started("Banner", "Banner_Main", VideoAdsStartedResult::start,
                                             "Net", "", true);
         },
         "video_ads_started",
         {{"ad_type", "banner"},
          {"placement", "banner_main"},
          {"result", "start"},
          {"connection", true},
          {"networkname", "net"}}},
        {"ads error keys lower-cased",
         [] {
             // Lower-casing puts nothing between joined words, so LoadError becomes loaderror and
             // NoFill becomes nofill. Only a real space gives an underscore, as in no_fill.
             M::SendEvent__ads_error(AdsError_AdType::Rewarded, AdsError_Type::LoadError, 3,
                                     "NoFill", "No Fill", "Waterfall A");
         },
         "ads_error",
         {{"adstype", "rewarded"},
          {"errortype", "loaderror"},
          {"errorcode", 3},
          {"errorcodedescr", "nofill"},
          {"errormsg", "no_fill"},
          {"networkname", "waterfall_a"}}},
        {"rate us",
         [] { M::SendEvent__rate_us(2, 5, true); },
         "rate_us",
         {{"show_reason", "level_2_finished"}, {"rate_result", 5}, {"native", true}}},
        {"cross promotion with a reward of 3",
         [] {
             // Reward name and amount are joined into one value with the amount padded to two
             // digits: Hints and 3 become hints_03.
             M::SendEvent__cross_promotion(
                 CrossPromotionStatus::get_reward, CrossPromotionPlacement::NextLevelLogic,
                 CrossPromotionShowReason::open_tab, "com.Game", "Hints", 3);
         },
         "cross_promotion",
         {{"status", "get_reward"},
          {"placement", "nextlevellogic"},
          {"show_reason", "open_tab"},
          {"game_id", "com.game"},
          {"reward", "hints_03"}}},
        {"cross promotion without reward or game",
         [] {
             // An amount of 0 drops the reward key even though a reward name is passed, and an
             // empty game id drops game_id.
             M::SendEvent__cross_promotion(CrossPromotionStatus::show,
                                           CrossPromotionPlacement::settings,
                                           CrossPromotionShowReason::rotation, "", "Hints", 0);
         },
         "cross_promotion",
         {{"status", "show"}, {"placement", "settings"}, {"show_reason", "rotation"}}},
        {"game started",
         [] { M::SendEvent__game_started("sr", "RS", "Latn", "Serbian"); },
         "game_started",
         {{"device_lang", "sr_latn_rs"}, {"selected_lang", "serbian"}}},
        {"game started without script or region",
         [] { M::SendEvent__game_started("en", "", "", "English"); },
         "game_started",
         {{"device_lang", "en"}, {"selected_lang", "english"}}},
        {"check internet",
         [] { M::SendEvent__check_internet_popup(12, false); },
         "check_internet_popup",
         {{"level_number", 12}, {"connection", false}}},
        {"tutorial level",
         [] { M::SendEvent__tutorial_level(1, 2, "Old Clock"); },
         "tutorial_level",
         {{"level_number", 1}, {"item_found", 2}, {"item_name", "old_clock"}}},
        {"popup",
         [] { M::SendEvent__popup_show(PopupShowTypes::gdpr, PopupShowStatus::accept); },
         "popup_show",
         {{"type", "gdpr"}, {"status", "accept"}}},
        {"setting on",
         [] { M::SendEvent__settings(SettingsTypes::vibro, true); },
         "settings",
         {{"type", "vibro"}, {"status", "on"}}},
        {"setting off",
         [] { M::SendEvent__settings(SettingsTypes::timer, false); },
         "settings",
         {{"type", "timer"}, {"status", "off"}}},
        {"remove ads popup",
         [] { M::SendEvent__remove_ads_popup_show(2, PopupShowStatus::autoshow); },
         "removeads_show",
         {{"ads_watched", 2}, {"status", "autoshow"}}},
        {"challenge screen",
         [] {
             M::SendEvent__daily_challenges_screen_enter(
                 DailyChallengesScreenEnterTypes::win_screen);
         },
         "daily_challenges_screen_enter",
         {{"enter_type", "win_screen"}}},
        {"challenge start",
         [] {
             // The numbers are day, month and year, then progress 40 and stage 2. The flag for
             // today's level stays a boolean and isn't turned into text.
             M::SendEvent__daily_challenges_level_start(
                 "DC_Park", true, 23, 12, 2026, 40, 2,
                 DailyChallengesLevelStartEnterType::dc_screen);
         },
         "daily_challenges_level_start",
         {{"level_name", "dc_park"},
          {"today_level", true},
          {"day", 23},
          {"month", 12},
          {"year", 2026},
          {"progress", 40},
          {"stage_number", 2},
          {"enter_type", "dc_screen"}}},
        {"challenge finish",
         [] {
             // The day travels as date here, where the start event calls it day. Of the offer
             // counts only the hint one is part of this event; the normal level finish sends
             // three.
             M::SendEvent__daily_challenges_level_finish(
                 {.level_name = "DC_Park",
                  .time = 30,
                  .hints_find = 2,
                  .result = LevelFinishResultTypes::level_exit,
                  .progress = 13,
                  .date = 5,
                  .month = 12,
                  .year = 2026,
                  .today_level = false,
                  .stage_number = 3,
                  .reason = LevelFinishReasonTypes::level_exit,
                  .miss_click_rate = 10,
                  .continue_cnt = 1,
                  .hintoffer_show_count = 4});
         },
         "daily_challenges_level_finish",
         {{"level_name", "dc_park"},
          {"date", 5},
          {"month", 12},
          {"year", 2026},
          {"today_level", false},
          {"stage_number", 3},
          {"result", "level_exit"},
          {"time", 30},
          {"progress", 13},
          {"hints_find", 2},
          {"miss_click_rate", 10},
          {"continue", 1},
          {"reason", "level_exit"},
          {"hintoffer_show_count", 4}}},
        {"challenge help",
         [] { M::SendEvent__daily_challenges_tutorial_show(2, PopupShowStatus::close); },
         "daily_challenges_tutorial_show",
         {{"stage", 2}, {"status", "close"}}},
        {"achievements screen",
         [] { M::SendEvent__achievements_screen_enter(AchievementsScreenEnterTypes::finish); },
         "achievements_screen_enter",
         {{"enter_type", "finish"}}},
        {"achievement",
         [] { M::SendEvent__achievement_receive("LevelsTotal", 5, 2, 11); },
         "achievement_receive",
         {{"achievent_type", "levelstotal"},
          {"stages_count", 5},
          {"stage_completed", 2},
          {"stage_completed_overall", 11}}},
    };
    // The table only holds functions so far, so starting the manager here is early enough. Without
    // it the events would be held back and the count check below would fail.
    InitManager();
    for (const auto& c : cases) {
        // Emptied for each row, so the size check proves that one builder call gives exactly one
        // event. That check is an ASSERT because the lines after it index the first entry.
        provider.sent.clear();
        c.raise();
        ASSERT_EQ(provider.sent.size(), 1u) << c.what;
        EXPECT_EQ(GameEventName(provider.sent[0].name), c.name) << c.what;
        EXPECT_EQ(provider.sent[0].params, c.params) << c.what << "\n"
                                                     << provider.sent[0].params.dump();
        // No cohort groups are set up in this test, so the additional part must be an empty
        // object, not null.
        EXPECT_EQ(provider.sent[0].additional, json::object()) << c.what;
    }
}

TEST_F(GameEventsAnalyticsManagerTest, NormalisingLowersTextButRaisesCurrencyAndLeavesNumbers) {
    // Normalising happens as the event data is built, so no manager has to run. Keys are
    // lower-cased, and text values are lower-cased with spaces turned into underscores. The value
    // under currency is the exception and goes to upper case: us d becomes US_D. Numbers, booleans
    // and null pass unchanged.
    M::EventData e(GameEventsNames::settings,
                   {{"Currency", "us d"},
                    {"Name", "Big Red"},
                    {"N", 3},
                    {"F", 0.5},
                    {"B", true},
                    {"Missing", nullptr}},
                   {{"Extra Key", "Some Text"}});
    EXPECT_EQ(e.Parameters, (json{{"currency", "US_D"},
                                  {"name", "big_red"},
                                  {"n", 3},
                                  {"f", 0.5},
                                  {"b", true},
                                  {"missing", nullptr}}));
    // Additional parameters are treated more lightly: they are lower-cased, but their spaces stay
    // in both key and value.
    EXPECT_EQ(e.AdditionalParams, (json{{"extra key", "some text"}}));
}

TEST_F(GameEventsAnalyticsManagerTest, TheCohortGroupsTravelAsAdditionalParameters) {
    // All users take part, and two settings have a B value to test, Timer and RatePopupShowLevel.
    WriteConfig(R"({"MaxLoopLevel":12,"CohortAllTypes_UsersPercentage":100,
        "CohortMainParamsCount":2,"Timer":100,"Timer_B":80,"RatePopupShowLevel_B":4})");
    WriteTable(1, 50, 1, 12);
    // Scripted draws make the group choice repeatable: this player ends up in group A for the rate
    // popup level and B for the timer.
    random.values = {40, 0, 1};
    InitGame();
    // Stops here if no group was assigned, since the check at the end would then fail for a reason
    // that has nothing to do with sending.
    ASSERT_FALSE(GlobalGameData::AvailableCohortGroupString().empty());
    InitManager();
    M::SendEvent__check_internet_popup(1, true);
    ASSERT_EQ(provider.sent.size(), 1u);
    // The groups are joined with a slash into one lower-cased value. It belongs to the additional
    // part, so the event's own parameters stay as the builder made them.
    EXPECT_EQ(provider.sent[0].additional,
              (json{{"ab_group_main", "ratepopupshowlevel_group:a/timer_group:b"}}));
}

TEST_F(GameEventsAnalyticsManagerTest, OnlyFilteredNamesLeaveAndBuildersWithoutEffectSendNothing) {
    InitManager();
    // Each call from here down to the one before the popup must leave no trace at the provider,
    // either because its builder does nothing or because its name doesn't pass the filter.
    M::SendEvent__level_state(LevelStates::pause);
    M::SendEvent__activity(ActivityStatus::idle);
    M::SendEvent__rate_us_popup_show(2);
    M::SendEvent__level_lose_popup(LevelLoseReasonTypes::time_up);
    M::SendEvent__ab_group_main(ABGroupActionTypes::Add, "Timer_group:B");
    M::SendEvent_user_props_debug();
    M::SendEvent__game_entered_pushchecker();
    M::SendEvent__session(60, 3);
    M::SendEvent__offer_show_popup(OfferShowPopupTypes::add_time);
    M::SendEvent__game_start_level();
    M::SendEvent__game_complete_level();
    M::SendEvent__game_complete_step("lamp", 1);
    M::SendEvent__game_fail_level();
    // The one event that may leave. It proves that the manager is sending at all, so the silence
    // of the others means something.
    M::SendEvent__popup_show(PopupShowTypes::quit_game, PopupShowStatus::show);
    // Gives anything queued for a later frame time to arrive, so a delayed event would be caught
    // too.
    Frames(2);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"popup_show"}));
}

TEST_F(GameEventsAnalyticsManagerTest, EventsBeforeInitialisationWaitAndLeaveInOrder) {
    test_support::LogCapture log;
    // Both are raised before the service turn has started, so the manager has to hold them and
    // keep their order.
    M::SendEvent__game_started("en", "US", "", "English");
    M::SendEvent__level_start(1, 1, 0, "a", 0);
    rt->Tasks().Start(manager->InitService({}));
    EXPECT_TRUE(provider.sent.empty());  // the routine waits one frame first
    Frames(1);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"game_started", "level_start"}));
    // The parameters are logged after normalising, with keys in the JSON library's sorted order.
    // The expected text stops right after AdditionalParams, so what follows it is left open.
    EXPECT_TRUE(log.Contains(
        R"([GameEventsAnalyticsManager::SendEvent] {"EventName":"level_start","Params":{"level_count":0,"level_diff":0,"level_loop":1,"level_name":"a","level_number":1},"AdditionalParams":})"));
}

TEST_F(GameEventsAnalyticsManagerTest,
       UnavailableAdsAreReportedOncePerPlacementEveryElevenSeconds) {
    InitManager();
    auto unavailable = [](const char* placement) {
        M::SendEvent__video_ads_available(
            "Rewarded", placement, VideoAdsAvailableResultTypes::not_available, "", "", true);
    };
    // The first report goes out at once and opens the 11 s window for this placement. The times in
    // the notes below count from here.
    unavailable("Hint");
    clock.Advance(4.0);
    // A success is not held back by the window, although it has the same placement.
    M::SendEvent__video_ads_available("Rewarded", "Hint", VideoAdsAvailableResultTypes::success, "",
                                      "", true);
    unavailable("Add_Time");  // another placement has its own window
    clock.Advance(6.0);
    unavailable("Hint");  // 10 s after the first: dropped; the success did not reset the window
    clock.Advance(1.0);
    unavailable("Hint");  // 11 s: sent, and the window starts again
    clock.Advance(5.0);
    // At 16 s, only 5 s into the window opened at 11 s, so it is dropped. Hint is therefore
    // reported as not available twice in all.
    unavailable("Hint");
    std::vector<std::string> results;
    for (const auto& e : provider.sent) {
        // Read from what the provider received, so placements appear lower-cased: Hint is hint.
        results.push_back(e.params["placement"].get<std::string>() + ":" +
                          e.params["result"].get<std::string>());
    }
    EXPECT_EQ(results, (std::vector<std::string>{"hint:not_available", "hint:success",
                                                 "add_time:not_available", "hint:not_available"}));
}

TEST_F(GameEventsAnalyticsManagerTest, ALateLevelFinishIsStoredAndSentOnceAtTheNextStart) {
    InitManager();
    LevelFinishEventArgs closed = WinArgs();
    closed.result = LevelFinishResultTypes::game_closed;
    closed.reason = LevelFinishReasonTypes::game_closed;
    // The late builder writes to the store instead of sending. The frames that follow show that it
    // isn't merely delayed within this run.
    M::SendEventLate__level_finish(closed);
    Frames(2);
    EXPECT_TRUE(provider.sent.empty());
    // The key ends in the event's number, here 16 for level_finish, so there is one stored slot
    // for each event name.
    auto stored = json::parse(store->GetString("save_data_events_late_event_16"));
    EXPECT_EQ(stored["EventName"], 16);
    // The parameters are stored as JSON text inside the outer JSON, so they have to be parsed a
    // second time.
    EXPECT_EQ(json::parse(stored["Parameters"].get<std::string>())["result"], "game_closed");
    EXPECT_EQ(stored["AdditionalParams"], "");

    RestartProcess();
    M::SendEvent__game_started("en", "", "", "English");  // raised before the manager is ready
    InitManager();
    // Events waiting from this run go out ahead of the stored one, although the stored one is
    // older.
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"game_started", "level_finish"}));
    EXPECT_EQ(provider.sent[1].params["reason"], "game_closed");
    EXPECT_EQ(provider.sent[1].params["level_name"], "garden_01");
    EXPECT_FALSE(provider.sent[1].lateKeyStoredWhenSent);  // deleted before it went out

    // A third start finds nothing: the stored copy was used up by the second, so the finish can't
    // be counted twice.
    RestartProcess();
    InitManager();
    EXPECT_TRUE(provider.sent.empty());
}

TEST_F(GameEventsAnalyticsManagerTest, ANormalEventSupersedesTheStoredLateOneAndTheNewestLateWins) {
    InitManager();
    LevelFinishEventArgs closed = WinArgs();
    closed.result = LevelFinishResultTypes::game_closed;
    M::SendEventLate__level_finish(closed);
    // Sending the normal event deletes the stored late one of the same name. Otherwise the next
    // start would report this level as closed as well as won.
    M::SendEvent__level_finish(WinArgs());  // the player came back and won
    // Both builders take the same arguments, so the flag simply picks which of the two is called.
    auto watch = [](bool late, const char* result) {
        (late ? M::SendEventLate__video_ads_watch : M::SendEvent__video_ads_watch)(
            "Rewarded", "Hint", 1, 0, "a", 1, 0, result, "", "", true);
    };
    watch(true, "Canceled");
    // Overwrites the canceled watch, since both share the one slot for this event name.
    watch(true, "Watched");
    EXPECT_FALSE(store->HasKey("save_data_events_late_event_16"));

    RestartProcess();
    InitManager();
    // The level finish is gone and a single watch is left, with the result stored last.
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"video_ads_watch"}));
    EXPECT_EQ(provider.sent[0].params["result"], "watched");
}

TEST_F(GameEventsAnalyticsManagerTest, AnUnreadableLateEventIsDroppedAndTheOthersStillGo) {
    // Three stored events, two of them bad in different ways. This one isn't JSON at all; number
    // 21 below is valid on the outside, but its parameters are a list where an object is needed.
    // Number 16 sits between them and must still be sent.
    store->SetString("save_data_events_late_event_2", "{not json").value();
    store
        ->SetString("save_data_events_late_event_16",
                    R"({"EventName":16,"Parameters":"{\"level_number\":5}","AdditionalParams":""})")
        .value();
    store
        ->SetString("save_data_events_late_event_21",
                    R"({"EventName":21,"Parameters":"[1,2]","AdditionalParams":""})")
        .value();
    test_support::LogCapture log;
    InitManager();
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"level_finish"}));
    EXPECT_EQ(provider.sent[0].params, (json{{"level_number", 5}}));
    // The bad entries are deleted as well, so they don't fail again at every later start. Each
    // leaves one error in the log, which makes two.
    EXPECT_FALSE(store->HasKey("save_data_events_late_event_2"));
    EXPECT_FALSE(store->HasKey("save_data_events_late_event_21"));
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(GameEventsAnalyticsManagerTest, TheBuildersCallersAreHandedSendTheSameReports) {
    InitManager();
    // Calls go through the object that other code is handed. It takes results and reasons as plain
    // text and passes them on to the same manager.
    auto& events = rt->CreateNode("events").AddBehaviour<GameEventsAnalytics>();
    // The ad save is given as a number here, and 1 must come out as time_up. The one wrong image
    // and the one item left get number 1 in their keys.
    LevelFinishValues lose{.level_number = 4,
                           .result = "lose",
                           .reason = "time_up",
                           .video_ads_level_save = 1,
                           .top_wrong_images = {{"Lamp", 2}},
                           .not_found_items = std::vector<std::string>{"Cat"}};
    events.SendEvent__level_finish(lose);
    // This call and the next two are accepted but send nothing, just as with the static builders,
    // so only two names are expected below.
    events.SendEvent__level_state(quorvane::analytics::LevelStateTypes::pause);
    events.SendEvent__activity(quorvane::analytics::ActivityTypes::idle);
    events.SendEvent__game_complete_step("lamp", 1);
    events.SendEvent__tutorial_level(1, 1, "Lamp");
    // A late event stays out of the sent list and is found in the store under number 21 instead.
    events.SendEventLate__daily_challenges_level_finish(
        {.level_name = "DC", .result = "game_closed", .reason = "game_closed"});
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"level_finish", "tutorial_level"}));
    const json& p = provider.sent[0].params;
    EXPECT_EQ(p["result"], "lose");
    EXPECT_EQ(p["reason"], "time_up");
    EXPECT_EQ(p["video_ads_level_save"], "time_up");
    EXPECT_EQ(p["top_wrong_name_1"], "lamp");
    EXPECT_EQ(p["top_wrong_count_1"], 2);
    EXPECT_EQ(p["last_item_1"], "cat");
    auto stored = json::parse(store->GetString("save_data_events_late_event_21"));
    EXPECT_EQ(json::parse(stored["Parameters"].get<std::string>())["result"], "game_closed");
}

TEST_F(GameEventsAnalyticsManagerTest, AnEventRaisedOnAnotherThreadLeavesFromTheMainThread) {
    InitManager();
    std::thread other([] { M::SendEvent__check_internet_popup(3, true); });
    // After the join the call has certainly returned, so the empty list that follows shows the
    // event was queued and not sent from the other thread.
    other.join();
    EXPECT_TRUE(provider.sent.empty());
    // A queued event is sent during a frame, and one frame is enough.
    Frames(1);
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"check_internet_popup"}));
    // The provider noted the thread it was called on, which must be the one stepping the runtime.
    EXPECT_EQ(provider.sent[0].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace analytics_test
