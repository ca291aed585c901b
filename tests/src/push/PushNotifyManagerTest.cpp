// The weekly plan against a scripted local clock: what a focus loss sends and
// records, how a later focus loss rolls the grid, that a focus gain cancels
// everything, and that a one-off reminder set after the plan survives it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "sdk/push/NotificationCenter.h"
#include "src/localization/LocalizationManager.h"
#include "src/push/PushNotifyCenterAndroid.h"
#include "src/push/PushNotifyManager.h"
#include "src/push/SavedNotifies.h"
#include "tests/support/LogCapture.h"

namespace {

using quorvane::push::PushNotifiesSet;
using quorvane::push::PushNotify;
using quorvane::push::PushNotifyCenterAndroid;
using quorvane::push::PushNotifyManager;
using quorvane::push::SavedNotifies;

// Ticks are the unit of DateTime, so times below are plain sums such as monday + 19 * kHour.
constexpr std::int64_t kMinute = 60 * engine::DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = engine::DateTime::kTicksPerDay;

// Sets up the chain from focus event to notification service: a headless runtime delivers focus
// changes to the manager, which sends its plan through the Android centre to a service on a
// temporary folder. Tests move the clock, trigger a focus change, then compare the pending
// notifications with the stored record.
class PushFixture : public DataFixture {
protected:
    engine::Runtime runtime{engine::RuntimeDef{.headless = true}};
    // Monday 2026-12-21 00:00 local, the clock one hour ahead of UTC.
    engine::DateTime monday = engine::DateTime::FromCivil({.year = 2026, .month = 12, .day = 21});
    std::unique_ptr<sdk::NotificationCenter> service;
    // Not owned; the behaviour belongs to its node in the runtime.
    PushNotifyManager* manager = nullptr;

    void SetUp() override {
        DataFixture::SetUp();
        // The manager has static state, which must not come over from an earlier test.
        PushNotifyManager::ResetForTests();
        // The first argument is UTC and the second the offset: 23:00 UTC on Sunday plus 3600 s is
        // Monday 00:00 local.
        clock = engine::ManualClock(monday.AddSeconds(-3600), 3600);
        Bind();
        dir.Write("resources/loca/lang_ids.json",
                  R"({"IDS":[{"language_code":"en","localization_file":"en","is_default":1}]})");
        dir.Write("resources/loca/main/en.json",
                  R"({"Keys":[{"key":"key_t","value":"Come back"},)"
                  R"({"key":"key_d","value":"Level %level% waits; %level% is yours."}]})");
        quorvane::localization::LocalizationManager::ResetForTests();
        service = std::make_unique<sdk::NotificationCenter>(dir.Path(), clock);
        auto& node = runtime.CreateNode("Push");
        // Kept inactive until SetupDI has handed over the centre, so the manager does not start
        // without it.
        node.SetActive(false);
        auto& center = node.AddChild("PushNotifyCenter_Android")
                           .AddBehaviour<PushNotifyCenterAndroid>(*service, clock);
        manager = &node.AddBehaviour<PushNotifyManager>();
        manager->SetupDI({.center = &center});
        node.SetActive(true);
        // One frame lets the manager start; the next line depends on it.
        runtime.Step(1.f / 60.f);
        ASSERT_TRUE(manager->Inited());
        manager->SetPlan(Plan());
    }
    void TearDown() override {
        PushNotifyManager::ResetForTests();
        quorvane::localization::LocalizationManager::ResetForTests();
        service.reset();
        DataFixture::TearDown();
    }
    // An entry is an ID, a title key, a text key, an hour and a minute. DayList1 is the first day
    // (day 0), so DayList4 falls on Thursday when the plan begins on Monday. DayList3 is left out:
    // day 2 has no message.
    static PushNotifiesSet Plan() {
        PushNotifiesSet set;
        set.DayList1 = {{"d0_1800", "key_t", "key_d", 18, 0}, {"d0_2000", "key_t", "key_d", 20, 0}};
        set.DayList2 = {{"d1_1230", "key_t", "key_d", 12, 30}};
        set.DayList4 = {{"d3_0900", "key_t", "key_d", 9, 0}};
        return set;
    }
    // Takes local ticks and subtracts the one-hour offset, since the clock is set in UTC.
    void At(std::int64_t localTicks) { clock.Set(engine::DateTime(localTicks - kHour)); }
    // Keeps the order in which the service lists them, so the comparisons below check order as
    // well as times.
    std::vector<std::int64_t> PendingTimes() const {
        std::vector<std::int64_t> t;
        for (const auto& n : service->Pending()) {
            t.push_back(n.fireTicks);
        }
        return t;
    }
    // Reads what was really written to the store. An empty or unreadable string gives an empty
    // record.
    SavedNotifies Stored() const {
        return engine::json::ReadRecord<SavedNotifies>(
                   store->GetString(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES, ""))
            .value_or(SavedNotifies{});
    }
    // A focus loss as the platform reports it: after the game had focus.
    void LoseFocus() {
        // Gain and loss each get a frame of their own, so they are handled as two separate events.
        runtime.PostFocus(true);
        runtime.Step(1.f / 60.f);
        runtime.PostFocus(false);
        runtime.Step(1.f / 60.f);
    }
    void GainFocus() { runtime.PostFocus(true), runtime.Step(1.f / 60.f); }
};

TEST_F(PushFixture, FirstFocusLossSendsWhatIsAheadAndRecordsTheWholeWeek) {
    const std::int64_t m = monday.Ticks();
    // Monday 19:00: of the four messages 18:00 has passed, while Monday 20:00, Tuesday 12:30 and
    // Thursday 09:00 lie ahead.
    At(m + 19 * kHour);
    GlobalGameData::SetLevel(12);
    LoseFocus();
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::int64_t>{m + 20 * kHour, m + kDay + 12 * kHour + 30 * kMinute,
                                         m + 3 * kDay + 9 * kHour}));
    const SavedNotifies saved = Stored();
    ASSERT_EQ(saved.SavedNotifiesList.size(), 4u) << "the passed 18:00 one is recorded too";
    EXPECT_EQ(saved.SavedNotifiesList[0].Ticks, m + 18 * kHour);
    EXPECT_EQ(saved.SavedNotifiesList[0].ID, "d0_1800");
    // Entry 2 is the Tuesday message; the stored day counts from 0, so DayList2 is recorded as 1.
    EXPECT_EQ(saved.SavedNotifiesList[2].Day, 1);
    for (const auto& n : service->Pending()) {
        EXPECT_EQ(n.channel, "quorvane_channel_0");
        EXPECT_EQ(n.smallIcon, "icon_1");
        EXPECT_EQ(n.largeIcon, "icon_0");
    }
}

TEST_F(PushFixture, TheLevelNumberIsPutIntoTheText) {
    // At 08:00 nothing has passed yet, so the first pending message is the one for 18:00.
    At(monday.Ticks() + 8 * kHour);
    GlobalGameData::SetLevel(12);
    LoseFocus();
    ASSERT_FALSE(service->Pending().empty());
    EXPECT_EQ(service->Pending()[0].title, "Come back");
    // Both occurrences of %level% are replaced, not just the first.
    EXPECT_EQ(service->Pending()[0].text, "Level 12 waits; 12 is yours.");
    // The notification carries the ID of its plan entry as data.
    EXPECT_EQ(service->Pending()[0].data, "d0_1800");
}

TEST_F(PushFixture, AMessageTooCloseIsNotSentButStaysInTheRecord) {
    const std::int64_t m = monday.Ticks();
    At(m + 19 * kHour + 55 * kMinute);  // 20:00 is 5 minutes away
    LoseFocus();
    // The first one sent is Tuesday's, although 20:00 on Monday still lies ahead.
    EXPECT_EQ(PendingTimes().front(), m + kDay + 12 * kHour + 30 * kMinute);
    EXPECT_EQ(Stored().SavedNotifiesList.size(), 4u);
}

TEST_F(PushFixture, LaterFocusLossesRollThePastOccurrencesOnByAWeek) {
    const std::int64_t m = monday.Ticks();
    At(m + 19 * kHour);
    LoseFocus();
    GainFocus();
    EXPECT_TRUE(service->Pending().empty()) << "focus back: everything cancelled";

    // Thursday's message keeps its date. Monday 18:00 and 20:00 move to day 7 and Tuesday 12:30 to
    // day 8, seven days on from where they were.
    At(m + 2 * kDay + 10 * kHour);  // Wednesday: day 0 and day 1 are past
    LoseFocus();
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::int64_t>{m + 3 * kDay + 9 * kHour, m + 7 * kDay + 18 * kHour,
                                         m + 7 * kDay + 20 * kHour,
                                         m + 8 * kDay + 12 * kHour + 30 * kMinute}));
    // A rolled message replaces its old entry, so the record does not grow with each focus loss.
    EXPECT_EQ(Stored().SavedNotifiesList.size(), 4u);

    At(m + 20 * kDay);  // long away: nothing ahead, a new plan from today
    LoseFocus();
    // The last stored time was on day 8. The new plan counts from day 20, the day of this focus
    // loss, whatever weekday that is.
    EXPECT_EQ(Stored().SavedNotifiesList[0].Ticks, m + 20 * kDay + 18 * kHour);
}

TEST_F(PushFixture, AStoredPlanThatDoesNotParseOrNamesGoneMessagesIsMended) {
    test_support::LogCapture log;
    const std::int64_t m = monday.Ticks();
    store->SetString(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES, "{not json");
    At(m + 8 * kHour);
    LoseFocus();
    EXPECT_TRUE(log.Contains("[PushNotifyManager::CreateFromJSON] Wrong json format!!!"));
    EXPECT_EQ(Stored().SavedNotifiesList.size(), 4u) << "a fresh plan";

    // The first ID is in no day list of the plan; the second one is still known.
    store->SetString(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES,
                     R"({"SavedNotifiesList":[{"Ticks":)" + std::to_string(m + 21 * kHour) +
                         R"(,"ID":"retired","Day":0},{"Ticks":)" + std::to_string(m + 20 * kHour) +
                         R"(,"ID":"d0_2000","Day":0}]})");
    LoseFocus();
    const SavedNotifies saved = Stored();
    // The unknown entry is dropped and the record is not filled up to four again: one valid entry
    // is enough to keep it.
    ASSERT_EQ(saved.SavedNotifiesList.size(), 1u);
    EXPECT_EQ(saved.SavedNotifiesList[0].ID, "d0_2000");
    EXPECT_EQ(PendingTimes(), (std::vector<std::int64_t>{m + 20 * kHour}));
}

TEST_F(PushFixture, AReminderSetAfterThePlanIsNotCancelledByIt) {
    const std::int64_t m = monday.Ticks();
    At(m + 8 * kHour);
    // The handler runs after the plan has been sent, so what it schedules comes after the
    // cancelling that precedes the plan.
    PushNotifyManager::OnPlanScheduledEvent().Add(this, [&] {
        PushNotifyManager::SchedulePush("Free hint", "Come back", engine::DateTime(m + kDay));
    });
    LoseFocus();
    // The handler has run twice by now; the count of one below shows that the first reminder was
    // cancelled with the old plan.
    LoseFocus();  // the next loss cancels and schedules again, the reminder after it
    int reminders = 0;
    for (const auto& n : service->Pending()) {
        reminders += n.title == "Free hint" ? 1 : 0;
    }
    EXPECT_EQ(reminders, 1);
    // The reminder is for Tuesday 00:00, before Thursday's message, yet it stands last: the list
    // is in order of scheduling, not of firing. Comparing rfind from position 0 with 0 tests for
    // the prefix.
    EXPECT_EQ(service->Pending().back().data.rfind("custom_", 0), 0u);
}

TEST_F(PushFixture, SchedulingBeforeTheCentreIsReadyIsLoggedAndDropped) {
    test_support::LogCapture log;
    PushNotifyManager::ResetForTests();
    // The time lies a day ahead, so it is not a past date that makes the call drop the message.
    PushNotifyManager::SchedulePush("t", "d", engine::DateTime(monday.Ticks() + kDay));
    EXPECT_TRUE(log.Contains("notification centre not ready"));
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(PushFixture, PendingNotificationsSurviveARestartAndAreShownWhenDue) {
    const std::int64_t m = monday.Ticks();
    At(m + 19 * kHour);
    LoseFocus();
    // Ends the first service before another one opens the same folder; what the second one lists
    // can only come from disk.
    service.reset();
    sdk::NotificationCenter again(dir.Path(), clock);
    ASSERT_EQ(again.Pending().size(), 3u);
    // By 21:00 only Monday's 20:00 message is due, so one is shown and two stay pending.
    EXPECT_EQ(again.DeliverDue(engine::DateTime(m + 21 * kHour)), 1);
    EXPECT_EQ(again.Pending().size(), 2u);
    // Writes out the event log before the file is read back.
    ASSERT_TRUE(again.Log().Flush());
    auto text = engine::Resources::ReadFile(dir.Path() / "events" / "push.jsonl", 1u << 20);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"event\":\"shown\""), std::string::npos);
}

}  // namespace
