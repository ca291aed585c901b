/*
 * Runs the consent popup and the daily free hint against a settable clock and a key-value store,
 * with lambdas standing in for the popups, the consent report and the push centre. Each fixture
 * builds a runtime, attaches one manager to a node and injects the lambdas, which count calls and
 * keep the answer callback so that a test can play the user later. Time moves by stepping the
 * runtime or by setting the clock, and a restart between steps shows what was really stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/app/DailyHintManager.h"
#include "src/app/GDPRManager.h"

namespace {

using quorvane::DailyHintManager;
using quorvane::GDPRManager;
using quorvane::GDPRShowTypes;

// A test has to call Boot before it touches gdpr. The counters belong to the fixture, so they add
// up over a Restart.
class ConsentTest : public DataFixture {
protected:
    std::unique_ptr<engine::Runtime> rt;
    GDPRManager* gdpr = nullptr;
    int popups = 0;
    int consentReports = 0;
    // The newest popup's answer callback; calling it plays the player pressing a button.
    std::function<void(bool)> pendingPopup;

    // Config and table are written before the manager exists, so they are in place whenever it
    // first reads them.
    void Boot(const std::string& config = "{}") {
        WriteConfig(config);
        WriteTable(1, 50, 1, 5);
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        gdpr = &rt->CreateNode("GDPR").AddBehaviour<GDPRManager>();
        gdpr->SetupDI({.reportConsent = [this] { ++consentReports; },
                       .showPopup =
                           [this](std::function<void(bool)> done) {
                               ++popups;
                               pendingPopup = std::move(done);
                           }});
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product such as 4.8 * 60 landing just under
        // 288 does not lose one.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            rt->Step(1.f / 60.f);
        }
    }
    // The answer ShowGDPR gave, or -1 while the popup is still up.
    int Ask(GDPRShowTypes type) {
        int answer = -1;
        // The callback writes to a local, so it may only run before Ask returns. After a -1,
        // pendingPopup from that call must be left alone.
        gdpr->ShowGDPR(type, [&answer](bool ok) { answer = ok ? 1 : 0; });
        return answer;
    }
    void TearDown() override {
        // The runtime holds a pointer to the fixture's clock, so it goes before the base class
        // tears down.
        rt.reset();
        DataFixture::TearDown();
    }
};

TEST_F(ConsentTest, NotApplyingStoresTheAcceptanceAndNeverShows) {
    Boot();
    GDPRManager::SetAccepted();
    EXPECT_TRUE(gdpr->Inited());
    EXPECT_EQ(store->GetInt(GDPRManager::SAVEDATA_GDPR_ACCEPTED), 1);
    EXPECT_EQ(Ask(GDPRShowTypes::OnGameStart), 1);
    EXPECT_EQ(Ask(GDPRShowTypes::OnFinishLevel), 1);
    EXPECT_EQ(popups, 0);
    EXPECT_GE(consentReports, 1);
}

TEST_F(ConsentTest, AMediationLayerThatNeverAnswersIsTakenAsConsentNeededAfterFiveSeconds) {
    Boot();
    Seconds(4.8);
    EXPECT_FALSE(gdpr->Inited());
    // 288 frames and then 24 more make 5.2 s, just past the limit that 4.8 s stayed under.
    Seconds(0.4);
    EXPECT_TRUE(gdpr->Inited());
    EXPECT_EQ(store->GetInt(GDPRManager::SAVEDATA_NEED_SHOW_GDPR), 1);
    // The timeout only stores that consent is needed; the popup waits until a caller asks.
    EXPECT_EQ(Ask(GDPRShowTypes::OnGameStart), -1);
    EXPECT_EQ(popups, 1);
}

TEST_F(ConsentTest, AtStartThePopupComesBackEveryRunUntilYes) {
    Boot();
    GDPRManager::SetNeedShowGDPR();
    EXPECT_EQ(Ask(GDPRShowTypes::OnGameStart), -1);
    // Closed while on screen: the next run asks again.
    Restart();
    EXPECT_EQ(Ask(GDPRShowTypes::OnGameStart), -1);
    EXPECT_EQ(popups, 2);
    // Lives in the test rather than in Ask, because the answer arrives only when pendingPopup is
    // called below. A yes turns -1 into 1, a no would turn it into 0.
    int answer = -1;
    gdpr->ShowGDPR(GDPRShowTypes::OnGameStart, [&](bool ok) { answer = ok; });
    pendingPopup(true);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(store->GetInt(GDPRManager::SAVEDATA_GDPR_ACCEPTED), 1);
    EXPECT_EQ(consentReports, 1);
    Restart();
    EXPECT_EQ(Ask(GDPRShowTypes::OnGameStart), 1);
    // Two popups from Ask and one from the direct call; the run after the yes adds none.
    EXPECT_EQ(popups, 3);
}

TEST_F(ConsentTest, WithTheFinishLevelOptionAskedOnlyAfterWinningLevelOne) {
    Boot(R"({"GDPRPopupShowOnFinishLevel1":1})");
    GDPRManager::SetNeedShowGDPR();
    struct Case {
        int level;
        GDPRShowTypes type;
        bool shows;
    };
    // Nobody answers the popup of the second row, so the need for consent still stands in the
    // fourth, where a player already past level one is asked at start instead. A row that shows
    // nothing answers yes at once.
    for (const Case& c : std::vector<Case>{{1, GDPRShowTypes::OnGameStart, false},
                                           {1, GDPRShowTypes::OnFinishLevel, true},
                                           {2, GDPRShowTypes::OnFinishLevel, false},
                                           {2, GDPRShowTypes::OnGameStart, true}}) {
        GlobalGameData::SetLevel(c.level);
        int before = popups;
        int answer = Ask(c.type);
        EXPECT_EQ(popups - before, c.shows ? 1 : 0) << c.level;
        EXPECT_EQ(answer, c.shows ? -1 : 1) << c.level;
    }
}

// SetUp boots a first run, but Init is left to the tests because it makes the daily check. The
// shows and pushes gathered here carry on across NewRun, while the manager is built anew.
class DailyHintTest : public DataFixture {
protected:
    std::unique_ptr<engine::Runtime> rt;
    DailyHintManager* hint = nullptr;
    int shows = 0;
    std::function<void()> pressGet;
    struct Push {
        std::string title;
        engine::DateTime at;
    };
    std::vector<Push> pushes;

    void SetUp() override {
        DataFixture::SetUp();
        WriteConfig(R"({"FreeHintEveryDay":1})");
        WriteTable(1, 50, 1, 5);
        Boot();
    }
    void Boot() {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        GlobalGameData::Init([] {});
        hint = &rt->CreateNode("DailyHint").AddBehaviour<DailyHintManager>();
        hint->SetupDI({.showScreen =
                           [this](std::function<void()> get) {
                               ++shows;
                               pressGet = std::move(get);
                           },
                       .schedulePush =
                           [this](const std::string& t, const std::string&, engine::DateTime at) {
                               pushes.push_back({t, at});
                           }});
        rt->Step(1.f / 60.f);
    }
    // The old runtime goes first, then the stored data is reopened, then a new manager starts on
    // it. The hint pointer changes, so none may be kept from before.
    void NewRun() {
        rt.reset();
        Restart();
        Boot();
    }
    void Take() {
        ASSERT_TRUE(pressGet);
        // Emptied before the call, so one popup can be taken only once and a popup opened during
        // the call keeps its own callback.
        std::exchange(pressGet, nullptr)();
        rt->Step(1.f / 60.f);
    }
    void Focus(bool focused) {
        rt->PostFocus(focused);
        // The step lets the posted focus change reach the manager before the test looks at the
        // result.
        rt->Step(1.f / 60.f);
    }
    void TearDown() override {
        rt.reset();
        DataFixture::TearDown();
    }
};

TEST_F(DailyHintTest, FirstDayNothingThenOneHintADayAcrossRuns) {
    hint->Init();
    EXPECT_EQ(shows, 0);
    clock.Advance(23.9 * 3600);
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 0);
    // 24.1 hours since the first Init, which only stored a start time.
    clock.Advance(0.2 * 3600);
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 1);
    constexpr const char* kCount = "quorvane_tessary_booster_hint";
    const int before = store->GetInt(kCount);
    Take();
    EXPECT_FALSE(hint->NowGiveProcess());
    // The count and the time were saved together: a new process sees both.
    NewRun();
    EXPECT_EQ(store->GetInt(kCount), before + 1);
    hint->Init();
    EXPECT_EQ(shows, 1);
}

TEST_F(DailyHintTest, AnUnansweredPopupOffersTheHintAgainNextRun) {
    hint->Init();
    clock.Advance(25 * 3600);
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 1);
    // The popup alone stores no new time, so the hint is still due.
    NewRun();  // closed with the popup up
    hint->Init();
    EXPECT_EQ(shows, 2);
}

TEST_F(DailyHintTest, ATimeZoneChangeDoesNotMoveTheDayAndAClockSetBackWaits) {
    hint->Init();
    clock.Advance(20 * 3600);
    clock.SetLocalOffset(-10 * 3600);  // flew west: local time jumped back
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 0);
    // Local time leaps 22 hours between these two runs while UTC stands still, so a day counted in
    // local time would come out wrong here.
    clock.SetLocalOffset(+12 * 3600);  // and far east: still four hours to go
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 0);

    // Hint taken, then the clock set back two days: nothing until a day after the stored time.
    clock.Advance(5 * 3600);
    NewRun();
    hint->Init();
    ASSERT_EQ(shows, 1);
    Take();
    const auto taken = clock.UtcNow();
    clock.Set(taken.AddSeconds(-48 * 3600));
    NewRun();
    // The stored time must survive this run. Had the set-back time replaced it, 71 hours would
    // seem to have passed at the next check and the popup would show too early.
    hint->Init();
    clock.Set(taken.AddSeconds(23 * 3600));
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 1);
    clock.Set(taken.AddSeconds(24 * 3600 + 1));
    NewRun();
    hint->Init();
    EXPECT_EQ(shows, 2);
}

TEST_F(DailyHintTest, FocusReturnChecksAgainAndFocusLossSetsTheReminderAtTheLocalDueTime) {
    clock.SetLocalOffset(3600);
    Focus(false);
    EXPECT_TRUE(pushes.empty());  // nothing stored yet
    Focus(true);
    hint->Init();
    const auto first = clock.UtcNow();
    Focus(false);
    ASSERT_EQ(pushes.size(), 1u);
    // Stored one second before the first check; the centre takes local time.
    EXPECT_NEAR(pushes[0].at.SecondsSince(first), 24 * 3600 - 1 + 3600, 0.01);
    // With the stored time one second earlier than the first check, exactly 24 hours more is
    // already past due. Focus alone brings the popup, without another Init.
    clock.Advance(24 * 3600);
    Focus(true);
    EXPECT_EQ(shows, 1);
    Take();
    Focus(false);  // the next one is a day ahead again
    ASSERT_EQ(pushes.size(), 2u);
    Focus(true);
    clock.Advance(25 * 3600);
    Focus(false);
    EXPECT_EQ(pushes.size(), 2u);  // due already: no reminder in the past
}

TEST_F(DailyHintTest, AnUnreadableStoredTimeStartsANewDay) {
    store->SetString(DailyHintManager::SAVEDATA_GET_HINT_DATE, "yesterday");
    hint->Init();
    EXPECT_EQ(shows, 0);
    // The bad text was replaced by a readable time, so the next run can count a day from it.
    EXPECT_TRUE(
        engine::DateTime::ParseTicks(store->GetString(DailyHintManager::SAVEDATA_GET_HINT_DATE))
            .has_value());
}

}  // namespace
