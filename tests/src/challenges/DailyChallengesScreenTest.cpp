// The challenges screen through the real interface on 23 December 2026, calendar from
// October: which month it opens on, what a page selects and lets the player play, cups,
// the medal's flight and the help after it, and where closing returns to.

#include "src/challenges/DailyChallengesScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "UiFixture.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/challenges/DailyChallengesOpenScreenBtn.h"
#include "src/challenges/DailyChallengesScreens.h"
#include "src/challenges/DailyChallenges_HelpScreenController.h"
#include "src/challenges/DailyChallenges_ImmediateStartBtn.h"
#include "src/challenges/IDailyChallengesPlay.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/UiKit.h"
#include "tests/support/PlayFakes.h"

namespace quorvane::modules::dc {
namespace {

using DM = DailyChallengesDataManager;
using Help = DailyChallenges_HelpScreenController;
using Elem = DailyChallengesScreen_ChallengeElem;

// One recorded StartPlay call. The defaulted equality lets a test compare the whole list at once,
// so an extra, missing or reordered call fails just as a wrong date does.
struct Play {
    EnterType enter;
    int year, month, day, stage;
    bool operator==(const Play&) const = default;
};

// Implements the play interface by recording only. No level loads, so a test can press Play and go
// on examining the interface.
class RecordingPlay final : public IDailyChallengesPlay {
public:
    std::vector<Play> plays;
    void StartPlay(EnterType enter, int y, int m, int d, int stage) override {
        plays.push_back({enter, y, m, d, stage});
    }
};

class ChallengesScreenTest : public UiFixture {
protected:
    // Filled by Boot, not by SetUp, so a test must boot before it uses them.
    ui::UiRootHandles handles;
    // Lives on a node of the runtime, which Boot creates; null until then.
    test_support::RecordingEvents* events = nullptr;
    // Passed by address to the screens and to the quick start buttons, so it has to last as long
    // as the interface does.
    RecordingPlay play;

    // The date is fixed before a test calls Boot, because it decides which months exist, which day
    // is today and which are future: 23 December is today and the 24th is already out of reach.
    void SetUp() override {
        UiFixture::SetUp();
        clock.Set(engine::DateTime::FromCivil({.year = 2026, .month = 12, .day = 23, .hour = 12}));
    }
    // Writes the configuration, the level table and the texts, and only then starts the game and
    // builds the interface. The default start gives three pages, October to December. The default
    // list holds three stages, which is why three saved stages make a complete day elsewhere in
    // these tests.
    void Boot(const std::string& start = "2026_10", const std::string& stages = "[5,6,7]") {
        WriteConfig(R"({"DailyChallenges_Active":1,"DailyChallenges_StartDate":")" + start +
                    R"(","DailyChallenges_ItemsPerStage":)" + stages + "}");
        WriteTable(1, 50, 1, 5);
        // The placeholders stand in reverse order on purpose: argument 0 is the month and argument
        // 1 the day, so 23 December reads "23. Dezember". A caller that passed them the other way
        // round would show up in the quick start's text.
        dir.Write("resources/loca/main/en.json",
                  R"({"Keys":[{"key":"key_dailychallenge_date","value":"{1}. {0}"},)"
                  R"({"key":"key_month_12","value":"Dezember"}]})");
        InitGame();
        handles = BuildUi();
        events = &runtime.CreateNode("Events").AddBehaviour<test_support::RecordingEvents>();
        // Install dereferences the manager and keeps to the events object given here, so the
        // interface and the events node are made first.
        DailyChallengesScreens::Install(*ui::UIManager::Instance(),
                                        {.events = events, .play = &play});
        Run(0.1f);
    }
    // The returned reference is good only until the screen is closed, so each opening needs a
    // fresh one from here.
    DailyChallengesScreen& Open(ShowRequestTypes request = ShowRequestTypes::StartScreen,
                                bool medal = false) {
        ui::UIManager::ShowDCScreen(request, medal);
        Run(1.2f);  // the fader in, the screen built, the fader out
        auto* screen = DailyChallengesScreen::Current();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The page of `month` (2026 from October, so Oct = 0), brought into view.
    Elem& Page(DailyChallengesScreen& screen, int month) {
        // Works only for a calendar that starts in October 2026, the default of Boot: November is
        // 11 - 10 = 1. A test that boots with another start month must not use this helper.
        const int index = month - 10;
        screen.m_ScrollView->GoToIndex(index);
        Elem* page = screen.Page(index);
        EXPECT_NE(page, nullptr);
        // Guards the index arithmetic above: with a different first month the wrong page would be
        // caught here and not in some later check.
        EXPECT_EQ(page->Month(), month);
        return *page;
    }
    // Presses Next until no help is left: from the first page, one press turns to the second and
    // another closes it. The 0.6 seconds let the hiding finish before Current is asked again. With
    // no help on screen the loop does not run, so it may be called after any opening.
    void CloseHelp() {
        while (Help* help = Help::Current()) {
            help->PressNext();
            Run(0.6f);
        }
    }
    // Three is the full count for the default stage list of Boot; a test with another list would
    // need another number.
    void CompleteDay(int month, int day) { DM::SaveDay(2026, month, day, 3); }
};

TEST_F(ChallengesScreenTest, OneMonthOfCalendarIsOnePage) {
    // The calendar starts in the month the clock stands in, so there is nothing before or after it
    // to scroll to, and both arrows must be hidden.
    Boot("2026_12");
    auto& screen = Open();
    ASSERT_EQ(screen.Months().size(), 1u);
    EXPECT_EQ(screen.m_ScrollView->CreatedCount(), 1);
    EXPECT_FALSE(screen.m_ScrollView->leftBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(screen.m_ScrollView->rightBtn->GetNode().ActiveSelf());
    EXPECT_EQ(screen.CurrentPage()->Month(), 12);
}

TEST_F(ChallengesScreenTest, ItOpensOnTheMonthLastPlayedElseTheCurrentOne) {
    Boot();
    {
        // The block ends this reference together with the screen it names; the second opening
        // below gets its own.
        auto& screen = Open();
        EXPECT_EQ(screen.Months().size(), 3u);
        EXPECT_EQ(screen.CurrentPage()->Month(), 12);
        screen.PressClose();
        Run(1.2f);
    }
    DM::SelectDay(2026, 10, 5);  // as a play of 5 October does
    auto& screen = Open(ShowRequestTypes::ReturnFromGame);
    // Page 0 is October. The day last played wins over the clock, which still says December.
    EXPECT_EQ(screen.m_ScrollView->CurrentIndex(), 0);
    EXPECT_EQ(screen.CurrentPage()->Month(), 10);
}

TEST_F(ChallengesScreenTest, APastMonthWaitsForATapBeforeItCanBePlayed) {
    Boot();
    auto& screen = Open();
    CloseHelp();
    Elem& november = Page(screen, 11);
    // Today is not in November and no day was picked there before, so the page starts with no
    // selection, written as -1, and Play stays disabled.
    EXPECT_EQ(november.SelectedDayNum(), -1);
    EXPECT_FALSE(november.m_PlayBtn->Interactable());
    // The result of this tap is not asserted, since the button is disabled; what counts is that no
    // play is recorded.
    Tap(*november.m_PlayBtn);
    EXPECT_TRUE(play.plays.empty());

    Run(0.1f);
    ASSERT_TRUE(Tap(*november.m_Calendar->Cell(5)->mBtn));
    EXPECT_EQ(november.SelectedDayNum(), 5);
    EXPECT_TRUE(november.m_Calendar->Cell(5)->IsSelected());
    ASSERT_TRUE(november.m_PlayBtn->Interactable());
    Tap(*november.m_PlayBtn);
    // Compares the entire list, so this also proves that the first tap, made before a day was
    // chosen, added nothing.
    EXPECT_EQ(play.plays, (std::vector<Play>{{EnterType::dc_screen, 2026, 11, 5, -1}}));
}

TEST_F(ChallengesScreenTest, TodayIsChosenAndLaterDaysCannotBeTapped) {
    Boot();
    // Saved before the screen opens, so the cell of the 22nd is built as a complete day.
    CompleteDay(12, 22);
    auto& screen = Open();
    CloseHelp();
    Elem& december = Page(screen, 12);
    Run(0.1f);
    // No cell has been tapped yet: the current month selects today by itself, unlike a past month.
    EXPECT_EQ(december.SelectedDayNum(), 23);
    DailyChallenges_CalendarDay* tomorrow = december.m_Calendar->Cell(24);
    EXPECT_TRUE(tomorrow->IsFuture());
    EXPECT_TRUE(tomorrow->m_FutureState->ActiveSelf());
    EXPECT_FALSE(tomorrow->mBtn->Interactable());
    Tap(*tomorrow->mBtn);
    // The tap on the 24th must leave the earlier choice in place, not merely fail to select the
    // 24th.
    EXPECT_EQ(december.SelectedDayNum(), 23);
    // A complete day can be chosen again (a replay), and shows both marks.
    ASSERT_TRUE(Tap(*december.m_Calendar->Cell(22)->mBtn));
    EXPECT_EQ(december.SelectedDayNum(), 22);
    EXPECT_TRUE(december.m_Calendar->Cell(22)->m_CompletedSelectedState->ActiveSelf());
    // Only one day is selected at a time: choosing the 22nd has to clear the mark on the 23rd.
    EXPECT_FALSE(december.m_Calendar->Cell(23)->IsSelected());
}

// The picked day is remembered outside the screen, so it outlives a close. Each case picks the
// 20th, closes, perhaps completes the 20th, and opens again to see which day is selected.
TEST_F(ChallengesScreenTest, ARememberedDayIsKeptUnlessItWasCompletedSince) {
    struct Case {
        const char* what;
        bool completedSince;
        int selected;
    };
    const Case cases[] = {{"still open", false, 20}, {"completed since", true, 23}};
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The remembered days are static and would otherwise carry over from the case before.
        Elem::ResetForTests();
        // Gives each case a 20th with no stage done, so that it can be picked as an open day.
        DM::SaveDay(2026, 12, 20, 0);
        {
            auto& screen = Open();
            CloseHelp();
            Elem& december = Page(screen, 12);
            Run(0.1f);
            ASSERT_TRUE(Tap(*december.m_Calendar->Cell(20)->mBtn));
            screen.PressClose();
            Run(1.2f);
        }
        // Completed while the screen is closed, so the new screen has to compare the remembered
        // day with the saved progress when it opens.
        if (c.completedSince) {
            CompleteDay(12, 20);
        }
        auto& screen = Open();
        // While the 20th is open it comes back selected; once it is complete the page falls back
        // to today, the 23rd.
        EXPECT_EQ(Page(screen, 12).SelectedDayNum(), c.selected);
        const auto& remembered = Elem::sSelectedDays();
        // The fallback replaces the entry for December and does not add a second one: after the
        // completed case the list holds the 23rd alone.
        ASSERT_EQ(remembered.size(), 1u);
        EXPECT_EQ(remembered[0].Day, c.selected);
        screen.PressClose();
        Run(1.2f);
    }
}

// Drives one cell through the table below and compares its five state objects, its progress ring
// and its colour for each combination of progress and selection.
TEST_F(ChallengesScreenTest, ADayCellShowsItsProgressAndSelection) {
    struct Case {
        int day, stages;
        bool selected;
        // unselected, selected, completed, completed-selected, future
        std::vector<bool> states;
        // Expected only for a day begun but not finished: 1 or 2 stages of 3. Both 0 and 3 hide
        // the progress.
        bool progress;
        bool progressBack;  // the selected back in the progress colour
    };
    // Day 20 climbs from 0 to 3 stages, so each row raises or keeps the saved progress. A complete
    // and selected day is the one case with two states on at once. Day 27 is in the future and
    // shows only that state, even when it is marked as selected.
    const Case cases[] = {
        {20, 0, false, {true, false, false, false, false}, false, false},
        {20, 0, true, {false, true, false, false, false}, false, false},
        {20, 1, false, {true, false, false, false, false}, true, false},
        {20, 2, true, {false, true, false, false, false}, true, true},
        {20, 3, false, {false, false, true, false, false}, false, false},
        {20, 3, true, {false, false, true, true, false}, false, false},
        {27, 0, true, {false, false, false, false, true}, false, false},
    };
    Boot();
    auto& screen = Open();
    CloseHelp();
    Elem& december = Page(screen, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << ", " << c.stages << " stages"
                                        << (c.selected ? ", selected" : ""));
        DM::SaveDay(2026, 12, c.day, c.stages);
        DailyChallenges_CalendarDay& cell = *december.m_Calendar->Cell(c.day);
        // Progress and selection are both in place before Reinit, so what is read below belongs to
        // this row and not to the one before.
        cell.SetSelected(c.selected);
        cell.Reinit();
        const std::vector<bool> shown{
            cell.m_UnselectedState->ActiveSelf(), cell.m_SelectedState->ActiveSelf(),
            cell.m_CompletedState->ActiveSelf(), cell.m_CompletedSelectedState->ActiveSelf(),
            cell.m_FutureState->ActiveSelf()};
        EXPECT_EQ(shown, c.states);
        // Both progress objects follow the progress alone, whichever way the cell is selected.
        // With 2 stages done both images are filled to 2/3, about 0.667.
        EXPECT_EQ(cell.m_UnSelectedProgressObj->ActiveSelf(), c.progress);
        EXPECT_EQ(cell.m_SelectedProgressObj->ActiveSelf(), c.progress);
        if (c.progress) {
            EXPECT_FLOAT_EQ(cell.m_UnselectedProgressImg->FillAmount(), c.stages / 3.f);
            EXPECT_FLOAT_EQ(cell.m_SelectedProgressImg->FillAmount(), c.stages / 3.f);
        }
        // Comparing two booleans checks the absence of the colour as well: 1 stage without
        // selection shows progress but must not have it, while 2 stages with selection must.
        EXPECT_EQ(cell.m_SelectedBackImg->GetColor() == cell.m_SeelctedBackProgressColor,
                  c.progressBack);
        // Depends on the date alone: the complete 20th can still be tapped, the 27th cannot.
        EXPECT_EQ(cell.mBtn->Interactable(), c.day != 27);
    }
}

TEST_F(ChallengesScreenTest, SparklesTurnAndFadeInThreeSecondRoundsUntilHidden) {
    Boot();
    ui::UiKit kit(nullptr);
    engine::Node& parent = handles.startPause->GetNode();
    // The start screen serves merely as a parent here; it is switched on so that the sparkles
    // below it are active and get their frames.
    parent.SetActive(true);
    auto& rt = kit.Fixed(parent, "Sparkles", {0.5f, 0.5f}, {10.f, 10.f});
    auto& anim = rt.GetNode().AddBehaviour<DailyChallengesScreen_ParticlesAnim>();
    auto& star = kit.Picture(kit.Fixed(rt.GetNode(), "Star", {0.5f, 0.5f}, {40.f, 40.f}).GetNode(),
                             "star_full");
    anim.m_Particles.push_back(&star);
    // Queued before StartAnimate, so that the turn in this test is the negative one the samples
    // expect.
    random.values = {1};  // the other way round
    anim.StartAnimate();
    struct Sample {
        float at, alpha, scale, rotation;
    };
    // One turn of 360 degrees takes 3 seconds. At 0.75 a quarter is done, -90 degrees; at 2.25
    // three quarters, -270. Alpha is 0.5 at both, on either side of the middle, while the scale
    // has grown to 1. At 3.75 the second round is 0.75 seconds old and repeats the first sample.
    const Sample samples[] = {
        {0.75f, 0.5f, 0.5f, -90.f},
        {2.25f, 0.5f, 1.f, -270.f},
        {3.75f, 0.5f, 0.5f, -90.f},  // the next round
    };
    float now = 0.f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The samples hold times since the start, while Run takes a length: the second step is
        // 2.25 - 0.75 = 1.5 seconds. The table must therefore stay in rising order.
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(star.GetColor().a, s.alpha, 0.03f);
        EXPECT_NEAR(star.GetNode().LocalScale().x, s.scale, 0.03f);
        // The turn is read from the node that holds the animation, alpha and scale from the star
        // itself. At 120 degrees a second, 4 degrees of slack is a thirtieth of a second.
        EXPECT_NEAR(rt.GetNode().LocalRotation(), s.rotation, 4.f);
    }
    // Nothing stops the animation explicitly; switching its node off has to be enough.
    rt.GetNode().SetActive(false);
    EXPECT_FALSE(anim.Animating());
}

TEST_F(ChallengesScreenTest, AFullMonthShowsTheFullCountAndTheGoldCupWithSparkles) {
    Boot();
    // November has 30 days, so this completes the month without a gap; October below gets a single
    // day for contrast.
    for (int d = 1; d <= 30; ++d) {
        CompleteDay(11, d);
    }
    CompleteDay(10, 3);
    auto& screen = Open();
    CloseHelp();
    Elem& november = Page(screen, 11);
    EXPECT_EQ(november.m_CompletedCounterText->GetText(), "30/30");
    EXPECT_TRUE(november.HasGoldCup());
    EXPECT_TRUE(november.m_IconParticlesAnim->GetNode().ActiveSelf());
    EXPECT_TRUE(november.m_IconParticlesAnim->Animating());
    Elem& october = Page(screen, 10);
    // The second number is the length of the month, 31 for October, and not the number of days
    // played.
    EXPECT_EQ(october.m_CompletedCounterText->GetText(), "1/31");
    EXPECT_FALSE(october.HasGoldCup());
    EXPECT_FALSE(october.m_IconParticlesAnim->GetNode().ActiveSelf());
}

// Runs the same return from a game twice. The first round sees the help and closes it, which is
// what makes the second round the "help seen" case; the two cannot be swapped.
TEST_F(ChallengesScreenTest, AFirstCompletionFliesTheMedalOntoTheDayThenHelpsTheFirstTime) {
    Boot();
    for (bool firstTime : {true, false}) {
        SCOPED_TRACE(firstTime ? "first time" : "help seen");
        // Marks 7 November as the day last played, so the screen opens on page 1 and not on the
        // current month.
        DM::SelectDay(2026, 11, 7);
        CompleteDay(11, 7);
        // Both rounds share one recorder, so the count at the end of a round covers that round
        // only.
        events->names.clear();
        // Open is not used because it runs 1.2 seconds, and the state before the flight has to be
        // seen at 0.7.
        ui::UIManager::ShowDCScreen(ShowRequestTypes::ReturnFromGame, true);
        Run(0.7f);  // covered and built, the fader going
        auto* screen = DailyChallengesScreen::Current();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_ScrollView->CurrentIndex(), 1);
        DailyChallenges_CalendarDay* cell = screen->Page(1)->m_Calendar->Cell(7);
        // The day is already saved as complete, yet its cell still shows the open state: the
        // completed look is held back until the medal lands.
        EXPECT_TRUE(cell->m_UnselectedState->ActiveSelf());
        EXPECT_FALSE(cell->m_CompletedState->ActiveSelf());
        EXPECT_TRUE(screen->m_MedalAnim->GetNode().ActiveSelf());
        Run(0.7f);
        // About 1.4 seconds after the request the medal is under way, and the help must wait for
        // it.
        EXPECT_TRUE(screen->m_MedalAnim->Flying());
        EXPECT_EQ(Help::Current(), nullptr);
        // By about 2.9 seconds the flight is over: the medal is hidden and the cell has changed to
        // completed.
        Run(1.5f);
        EXPECT_FALSE(screen->m_MedalAnim->GetNode().ActiveSelf());
        EXPECT_TRUE(cell->m_CompletedState->ActiveSelf());
        // It landed on the day.
        const engine::Vec2 landed = screen->m_MedalAnim->m_MedalIconTr->CanvasRect().Center();
        // Centres are compared in canvas coordinates, because the medal and the cell sit under
        // different parents and their local positions would not match.
        const engine::Vec2 day = engine::RectTransform::Of(cell->GetNode())->CanvasRect().Center();
        EXPECT_NEAR(landed.x, day.x, 2.f);
        EXPECT_NEAR(landed.y, day.y, 2.f);
        EXPECT_EQ(Help::Current() != nullptr, firstTime);
        // Coming back from a game must not be reported as an entry from the start screen.
        EXPECT_EQ(events->Count("daily_challenges_screen_enter start_screen"), 0u);
        CloseHelp();
        screen->PressClose();
        Run(1.2f);
    }
}

TEST_F(ChallengesScreenTest, TheHelpTurnsItsPageThenClosesAndIsNotShownAgain) {
    Boot();
    Open();
    Run(0.6f);
    Help* help = Help::Current();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->State(), Help::ViewStates::Page0);
    EXPECT_EQ(events->Count("daily_challenges_tutorial_show 0 show"), 1u);
    EXPECT_EQ(events->Count("daily_challenges_screen_enter start_screen"), 1u);
    ASSERT_TRUE(Tap(*help->View()->m_NextBtn));
    EXPECT_EQ(help->State(), Help::ViewStates::Page1);
    // Only the sparkles of the page in view run; those of the first page are switched off as it
    // turns.
    EXPECT_TRUE(help->View()->m_Particles1->Animating());
    EXPECT_FALSE(help->View()->m_Particles0->GetNode().ActiveSelf());
    ASSERT_TRUE(Tap(*help->View()->m_NextBtn));
    Tap(*help->View()->m_NextBtn);  // a second tap while it hides does nothing more
    Run(0.6f);
    EXPECT_EQ(Help::Current(), nullptr);
    EXPECT_EQ(events->Count("daily_challenges_tutorial_show 1 close"), 1u);
    // The stored flag keeps the help away at the next opening, which the rest of the test checks
    // by entering from the win screen.
    EXPECT_EQ(store->GetInt(Help::SAVEDATA_DAILY_CHALLENGES_HELP_SCREEN_SHOWED, 0), 1);

    DailyChallengesScreen::Current()->PressClose();
    Run(1.2f);
    Open(ShowRequestTypes::WinScreen);
    Run(0.6f);
    EXPECT_EQ(Help::Current(), nullptr);
    EXPECT_EQ(events->Count("daily_challenges_screen_enter win_screen"), 1u);
}

// Opens the screen along several paths and checks which screen comes back after the last close. A
// return from a game does not change the remembered origin; a press on the quick start does.
TEST_F(ChallengesScreenTest, ClosingReturnsToTheScreenItWasOpenedFrom) {
    Boot();
    ui::StartPauseScreen& start = *handles.startPause;
    ui::FinishScreen& finish = *handles.finish;
    ui::UiKit kit(nullptr);
    auto& quick = DailyChallenges_ImmediateStartBtn::Create(kit, start.GetNode(), {0.5f, 0.2f}, {});
    // Set apart from Create, since this button is made by the test and not by Install.
    quick.play = &play;

    using R = ShowRequestTypes;
    struct Case {
        const char* what;
        std::vector<R> opens;  // each closed before the next; the last closed below
        bool quickStartBeforeLast;
        bool startBack, finishBack;
    };
    const Case cases[] = {
        {"from the start screen", {R::StartScreen}, false, true, false},
        {"from the finish screen", {R::WinScreen}, false, false, true},
        {"back from a stage keeps the origin",
         {R::WinScreen, R::ReturnFromGame},
         false,
         false,
         true},
        {"a quick start makes the start screen the origin",
         {R::WinScreen, R::ReturnFromGame},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            // Pressed between the first visit and the return, as when the stage being returned
            // from was started on the start screen. The node is switched on first because the
            // button sits under it.
            if (i + 1 == c.opens.size() && c.quickStartBeforeLast) {
                start.GetNode().SetActive(true);
                quick.Press();
            }
            auto& screen = Open(c.opens[i]);
            CloseHelp();
            EXPECT_FALSE(start.GetNode().ActiveSelf());
            EXPECT_FALSE(finish.GetNode().ActiveSelf());
            if (i + 1 < c.opens.size()) {
                screen.PressClose();
                Run(1.2f);
                // The close in between has brought back one of the two screens. Both are switched
                // off so that the last close alone decides the result.
                start.GetNode().SetActive(false);
                finish.GetNode().SetActive(false);
            }
        }
        DailyChallengesScreen::Current()->PressClose();
        Run(1.2f);
        EXPECT_EQ(DailyChallengesScreen::Current(), nullptr);
        EXPECT_EQ(start.GetNode().ActiveSelf(), c.startBack);
        EXPECT_EQ(finish.GetNode().ActiveSelf(), c.finishBack);
        // An active node alone would not prove that the finish screen considers itself shown, so
        // its own state is checked too.
        EXPECT_EQ(finish.IsShown(), c.finishBack);
        start.GetNode().SetActive(false);
        finish.GetNode().SetActive(false);
    }
    // One play in all four cases together, from the single press of the quick start: with today's
    // date and the start screen as its origin.
    EXPECT_EQ(play.plays, (std::vector<Play>{{EnterType::start_screen, 2026, 12, 23, -1}}));
}

TEST_F(ChallengesScreenTest, BackOnTheStartScreenPlayStillStartsTheLevel) {
    Boot();
    int plays = 0;
    // The callback is given once, before the challenges screen covers the start screen. It has to
    // survive being hidden and shown again, for the tap below to reach it.
    ui::UIManager::StartPauseScreenShow(ui::StartPauseScreen::ScreenType::Start,
                                        [&](ui::StartPauseScreen::BtnTypes) { ++plays; });
    Run(1.5f);
    ASSERT_TRUE(handles.startPause->IsShowing());
    auto& screen = Open(ShowRequestTypes::StartScreen);
    CloseHelp();
    screen.PressClose();
    Run(1.5f);
    ASSERT_TRUE(handles.startPause->IsShowing());
    ASSERT_TRUE(Tap(*handles.playButton));
    Run(1.5f);
    // Exactly one call: coming back must neither lose the callback nor register it twice.
    EXPECT_EQ(plays, 1);
}

TEST_F(ChallengesScreenTest, WithoutStagesTheEntryButtonsRemoveThemselves) {
    Boot("2026_10", "[]");
    ui::UiKit kit(nullptr);
    engine::Node& startNode = handles.startPause->GetNode();
    startNode.SetActive(true);
    // Held through Ref because the buttons are expected to destroy themselves; a Ref then tests
    // false, where a plain reference would dangle.
    auto open = engine::Ref<DailyChallengesOpenScreenBtn>(DailyChallengesOpenScreenBtn::Create(
        kit, startNode, DailyChallengesOpenScreenBtn::Types::StartScreen, {0.f, 1.f}, {}));
    auto quick = engine::Ref<DailyChallenges_ImmediateStartBtn>(
        DailyChallenges_ImmediateStartBtn::Create(kit, startNode, {0.5f, 0.2f}, {}));
    // The removal is looked for after some frames, not straight after Create.
    Run(0.1f);
    EXPECT_FALSE(open);
    EXPECT_FALSE(quick);
}

TEST_F(ChallengesScreenTest, TheQuickStartShowsTodayAndHidesOnceTodayIsDone) {
    Boot();
    ui::UiKit kit(nullptr);
    engine::Node& startNode = handles.startPause->GetNode();
    startNode.SetActive(true);
    auto& quick = DailyChallenges_ImmediateStartBtn::Create(kit, startNode, {0.5f, 0.2f}, {});
    Run(0.1f);
    EXPECT_TRUE(quick.m_Content->ActiveSelf());
    EXPECT_EQ(quick.m_DateText->GetText(), "23. Dezember");
    CompleteDay(12, 23);
    // Switching the start screen off and on stands for its next showing; the button is expected to
    // look at today's progress again then. Only its content is hidden.
    startNode.SetActive(false);
    startNode.SetActive(true);
    EXPECT_FALSE(quick.m_Content->ActiveSelf());
}

TEST_F(ChallengesScreenTest, ADoubleTapOnTheQuickStartStartsOnePlay) {
    Boot();
    ui::UiKit kit(nullptr);
    engine::Node& startNode = handles.startPause->GetNode();
    startNode.SetActive(true);
    auto& quick = DailyChallenges_ImmediateStartBtn::Create(kit, startNode, {0.5f, 0.2f}, {});
    quick.play = &play;
    Run(0.1f);
    ASSERT_TRUE(Tap(*quick.m_Btn));
    // No frame runs between the two taps, so the first press itself has to block the second.
    Tap(*quick.m_Btn);
    EXPECT_EQ(play.plays.size(), 1u);
    // The start screen back (a start that could not load): the button answers again.
    startNode.SetActive(false);
    startNode.SetActive(true);
    // Again without a frame in between: becoming active must be enough to make the button answer.
    Tap(*quick.m_Btn);
    EXPECT_EQ(play.plays.size(), 2u);
}

}  // namespace
}  // namespace quorvane::modules::dc
