// The rate, options and quit popups as a player meets them: when the rate
// popup may show, what Rate and Cancel store and open, the option switches
// stored and heard, and Back reaching the quit confirmation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/audio/AudioSource.h"
#include "src/audio/MusicController.h"
#include "src/audio/SoundPlayerAbstract.h"
#include "src/audio/SoundPlayersFactory.h"
#include "src/audio/SoundsController.h"
#include "src/audio/Vibration.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/StoreLinks.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/QuitGameScreen.h"
#include "src/ui/RateGameScreen.h"
#include "src/ui/StartPauseScreen.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::ui::BaseScreen;
using quorvane::ui::OptionsScreen;
using quorvane::ui::QuitGameScreen;
using quorvane::ui::RateGameScreen;
using quorvane::ui::StartPauseScreen;
using quorvane::ui::UIManager;

// Plays the rate, options, quit and finish screens on a UI built anew for each test, by showing a
// screen, letting time pass with Run, tapping its buttons and then checking what was stored,
// logged and called back. The store and the clock carry over from one showing to the next inside a
// test, so an earlier popup decides whether a later one may appear. Run has to follow a show or a
// tap before anything animated can be checked. Taps with no Run between them stand for a player
// pressing faster than the popup closes.
constexpr std::int64_t kHour = 3600 * engine::DateTime::kTicksPerSecond;

class PopupsTest : public UiFixture {
protected:
    quorvane::ui::UiRootHandles h;
    std::vector<std::string> opened;
    // A count, not a flag, so that a second call would show.
    int leaveGame = 0;
    // Borrowed: the recorder is a behaviour of the "Events" node made in SetUp.
    test_support::RecordingEvents* events = nullptr;

    // The base fixture comes first because the store and the config are used right after it.
    // Config and session count are in place before BuildUi. The values chosen, session 2 with
    // nothing stored about rating, let the rate popup show unless a test changes something.
    void SetUp() override {
        UiFixture::SetUp();
        WriteConfig(R"({"RatePopupShowInFirstSession": 0, "TimerToggleActive": 1})");
        store->SetInt("quorvane_sessions_counter", 2);
        // Collects the addresses instead of opening them, and reports success to the caller.
        StoreLinks::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        h = BuildUi({.onLeaveGame = [this] { ++leaveGame; }});
        events = &runtime.CreateNode("Events").AddBehaviour<test_support::RecordingEvents>();
        h.manager->events = events;
    }
    // The opener set in SetUp captures this fixture and is held outside it, so it is dropped here
    // before the fixture goes away.
    void TearDown() override {
        StoreLinks::ResetForTests();
        UiFixture::TearDown();
    }
    RateGameScreen& Rate() { return *h.popups.rate; }
    bool Shown(const BaseScreen& s) const { return s.CurrentPhase() == BaseScreen::Phase::Shown; }
    int Stored(const char* key, int def) const { return store->GetInt(key, def); }
    // Writes the last showing as a decimal tick count relative to the test clock. A negative
    // argument lands in the future: -5 * kHour stores now plus five hours.
    void StoreShownAgo(std::int64_t ticksAgo) {
        store->SetString(RateGameScreen::SAVE_DATA_24HOURS_CHECK,
                         std::to_string(clock.UtcNow().Ticks() - ticksAgo));
    }
    // Shows the rate popup and reports whether it waited for the player.
    bool ShowRate(int* closed) {
        // The callback keeps the pointer until the popup closes, so the caller's int must live
        // that long, and it must be 0 on entry. A refused popup calls back without a tap, which
        // makes the count 1 and the result false.
        Rate().Show([closed] { ++*closed; });
        Run(1.f);
        return *closed == 0;
    }
};

TEST_F(PopupsTest, RatePopupShowsOnlyWhenEveryRuleAllows) {
    struct Case {
        const char* what;
        int sessions;
        std::int64_t shownAgo;  // 0: never shown
        int count;
        int dontShow;
        bool shows;
    };
    // Each refused row breaks one rule, so a failure names the rule. The 23 and 25 hour rows
    // differ in the time alone and put the limit between them. The rows for three showings and for
    // an earlier rating store no time, so the time rule can't be what refuses them.
    const Case cases[] = {
        {"second session, never shown", 2, 0, 0, -1, true},
        {"first session with first-session showing off", 1, 0, 0, -1, false},
        {"shown 23 hours ago", 2, 23 * kHour, 1, -1, false},
        {"shown 25 hours ago", 2, 25 * kHour, 1, -1, true},
        {"stored time in the future (clock set back)", 2, -5 * kHour, 1, -1, false},
        {"three showings already", 2, 0, 3, -1, false},
        {"rated before", 2, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, and rows with shownAgo 0 write no time of their own. Without
        // this, "three showings already" would inherit the future time of the row before it and be
        // refused for the wrong reason.
        for (const char* key :
             {RateGameScreen::SAVE_DATA_24HOURS_CHECK, RateGameScreen::SAVE_DATA_SHOW_COUNT,
              RateGameScreen::SAVE_DATA_DONT_SHOW_AGAIN}) {
            store->DeleteKey(key);
        }
        store->SetInt("quorvane_sessions_counter", c.sessions);
        if (c.shownAgo != 0) {
            StoreShownAgo(c.shownAgo);
        }
        store->SetInt(RateGameScreen::SAVE_DATA_SHOW_COUNT, c.count);
        store->SetInt(RateGameScreen::SAVE_DATA_DONT_SHOW_AGAIN, c.dontShow);
        // Taken after the case has been set up; it is empty when no time was stored, so the
        // refused branch also notices a time written where there was none.
        const std::string timeBefore =
            store->GetString(RateGameScreen::SAVE_DATA_24HOURS_CHECK, "");

        int closed = 0;
        EXPECT_EQ(ShowRate(&closed), c.shows);
        if (c.shows) {
            EXPECT_TRUE(Shown(Rate()));
            EXPECT_EQ(Stored(RateGameScreen::SAVE_DATA_SHOW_COUNT, 0), c.count + 1);
            EXPECT_EQ(store->GetString(RateGameScreen::SAVE_DATA_24HOURS_CHECK, ""),
                      clock.UtcNow().ToTicksString());
            // Closes the popup before the next case, which uses the same screen, and while this
            // round's counter still exists for the callback.
            Tap(*Rate().CancelBtn);
            Run(1.f);
            EXPECT_EQ(closed, 1);
        } else {
            // A refusal must still call back, exactly once, or whoever waits for the popup to
            // close would wait for good.
            EXPECT_EQ(closed, 1) << "called back at once";
            EXPECT_EQ(Stored(RateGameScreen::SAVE_DATA_SHOW_COUNT, 0), c.count) << "nothing stored";
            EXPECT_EQ(store->GetString(RateGameScreen::SAVE_DATA_24HOURS_CHECK, ""), timeBefore);
        }
    }
}

TEST_F(PopupsTest, ThreeCancelledShowingsADayApartAndNeverAFourth) {
    // Showings 0, 1 and 2 raise the stored count to 3, so the fourth round is refused by the count
    // even though a day has passed.
    for (int showing = 0; showing < 4; ++showing) {
        int closed = 0;
        const bool waited = ShowRate(&closed);
        EXPECT_EQ(waited, showing < 3) << "showing " << showing;
        if (waited) {
            Tap(*Rate().CancelBtn);
            Run(1.f);
        }
        EXPECT_EQ(closed, 1);
        // Twelve hours on, the popup is refused; the thirteen added below make 25 since the last
        // showing, enough for the next round to pass the day rule.
        clock.Set(clock.UtcNow().AddSeconds(12 * 3600));
        closed = 0;
        EXPECT_FALSE(ShowRate(&closed)) << "half a day later";
        clock.Set(clock.UtcNow().AddSeconds(13 * 3600));
    }
    EXPECT_EQ(Stored(RateGameScreen::SAVE_DATA_DONT_SHOW_AGAIN, -1), -1) << "Cancel never rates";
}

TEST_F(PopupsTest, FiveStarsOpenTheStorePageOnceHoweverOftenRateIsPressed) {
    int closed = 0;
    ASSERT_TRUE(ShowRate(&closed));
    // Star buttons count from 0, so index 4 is the fifth star, logged as "rate_us:5". The Run
    // after it lets the stars finish filling before Rate is pressed.
    Tap(*Rate().starsController->starBtns[4]);
    Run(1.f);
    Tap(*Rate().rateButton);
    // No time passes between these taps, so the first press itself has to shut out the rest, not
    // the end of the closing animation. The Cancel tap must not close the popup a second time, and
    // the Rate tap after the Run finds it already closed.
    Tap(*Rate().rateButton);
    Tap(*Rate().CancelBtn);
    Run(1.f);
    Tap(*Rate().rateButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.brindlemark.corvellan");
    EXPECT_EQ(events->Count("rate_us:5"), 1u);
    EXPECT_EQ(events->Count("rate_us_popup_show"), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Stored(RateGameScreen::SAVE_DATA_DONT_SHOW_AGAIN, -1), 1);
}

TEST_F(PopupsTest, ThreeStarsRateWithoutAStorePage) {
    int closed = 0;
    ASSERT_TRUE(ShowRate(&closed));
    Tap(*Rate().starsController->starBtns[2]);
    Run(1.f);
    Tap(*Rate().rateButton);
    Run(1.f);
    EXPECT_TRUE(opened.empty());
    // A low rating counts as rated too: the same 1 is stored as for five stars, and that value
    // keeps the popup from showing again.
    EXPECT_EQ(Stored(RateGameScreen::SAVE_DATA_DONT_SHOW_AGAIN, -1), 1);
    EXPECT_EQ(events->names.back(), "rate_us:3");
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupsTest, RateBeforeAnyStarPopsTheHintOnceAndStoresNothing) {
    int closed = 0;
    ASSERT_TRUE(ShowRate(&closed));
    engine::Node& hint = *Rate().descrTextRT;
    EXPECT_EQ(hint.LocalScale().x, 0.f);
    Tap(*Rate().rateButton);
    // Stops partway through the pop, so that a restart from zero would show as a smaller scale
    // after the next short Run.
    Run(0.25f);
    const float midPop = hint.LocalScale().x;
    EXPECT_GT(midPop, 0.f);
    Tap(*Rate().rateButton);  // a second early press does not restart the pop
    Run(0.05f);
    EXPECT_GE(hint.LocalScale().x, midPop);
    Run(1.f);
    EXPECT_GE(hint.LocalScale().x, 0.99f) << "pulses between 1 and 1.1";
    EXPECT_LE(hint.LocalScale().x, 1.11f);
    EXPECT_TRUE(Shown(Rate()));
    EXPECT_EQ(Stored(RateGameScreen::SAVE_DATA_DONT_SHOW_AGAIN, -1), -1);
    EXPECT_EQ(closed, 0);
}

TEST_F(PopupsTest, ALowerStarEmptiesTheStarsAboveItFromTheTop) {
    int closed = 0;
    ASSERT_TRUE(ShowRate(&closed));
    auto& stars = *Rate().starsController;
    std::vector<int> reported;
    stars.On5StarClickedEvent.Add(this, [&](int n) { reported.push_back(n); });
    // Index 3 is the fourth star: stars 0 to 3 fill and the event reports 4.
    Tap(*stars.starBtns[3]);
    Run(1.f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(stars.starFillImgs[i]->FillAmount(), i <= 3 ? 1.f : 0.f, 1e-4) << i;
    }
    Tap(*stars.starBtns[1]);
    // Long enough for star 3 to start emptying but too short for star 2 to follow, which is how
    // the order from the top shows.
    Run(0.05f);
    EXPECT_LT(stars.starFillImgs[3]->FillAmount(), 1.f) << "the top star empties first";
    EXPECT_NEAR(stars.starFillImgs[2]->FillAmount(), 1.f, 1e-4);
    EXPECT_FALSE(stars.starBtns[0]->IsInteractable()) << "locked while the stars move";
    Run(1.f);
    EXPECT_NEAR(stars.starFillImgs[2]->FillAmount(), 0.f, 1e-4);
    EXPECT_NEAR(stars.starFillImgs[1]->FillAmount(), 1.f, 1e-4);
    Tap(*stars.starBtns[1]);  // the same star again: reported, no animation
    EXPECT_FALSE(stars.NowAnim());
    EXPECT_EQ(reported, (std::vector<int>{4, 2, 2}));
    EXPECT_EQ(Rate().StarsChosen(), 2);
}

TEST_F(PopupsTest, OptionSwitchesAreStoredAndHeard) {
    auto audio = audio_test::HeadlessAudio();
    quorvane::audio::SoundPlayersFactory factory(resources.get(), audio);
    auto& soundsNode = runtime.CreateNode("Sounds");
    auto& sounds = soundsNode.AddBehaviour<quorvane::audio::SoundsController>();
    sounds.SetupDI(&factory);
    auto& musicNode = runtime.CreateNode("Music");
    // The node stays off until the controller has been given its source, then is switched on with
    // everything in place.
    musicNode.SetActive(false);
    auto& music = musicNode.AddBehaviour<engine::AudioSource>(audio);
    musicNode.AddBehaviour<quorvane::audio::MusicController>().SetupDI(&music);
    musicNode.SetActive(true);
    std::vector<int> shakes;
    quorvane::audio::Vibration vibration(
        {.hasVibrator = true, .shake = [&](int ms) { shakes.push_back(ms); }});
    Run(0.1f);
    // Looks the source up afresh on each call and gives null when there is no such player, hence
    // the check before the first use.
    auto clickSource = [&] {
        auto* player = dynamic_cast<quorvane::audio::SoundPlayerAbstract*>(
            sounds.Player(quorvane::audio::SoundTypes::ClickUI));
        return player ? player->AudioSource() : nullptr;
    };
    ASSERT_NE(clickSource(), nullptr);
    EXPECT_FALSE(clickSource()->Mute());
    EXPECT_FALSE(music.Mute());

    UIManager::ShowOptions(nullptr);
    Run(1.f);
    OptionsScreen& options = *h.popups.options;
    ASSERT_TRUE(Shown(options));
    for (auto* toggle : {options.soundsToggle, options.musicToggle, options.vibroToggle}) {
        ASSERT_TRUE(toggle->IsOn());
        // OnBtn is the button of a switch that is on, so tapping it turns the switch off; OffBtn
        // turns it on.
        EXPECT_TRUE(Tap(*toggle->OnBtn));
        EXPECT_FALSE(toggle->IsOn());
    }
    EXPECT_TRUE(clickSource()->Mute());
    EXPECT_TRUE(music.Mute());
    EXPECT_EQ(events->Count("settings:0:off") + events->Count("settings:1:off") +
                  events->Count("settings:2:off"),
              3u);
    EXPECT_FALSE(vibration.Vibrate(40));
    EXPECT_TRUE(shakes.empty());

    // Stored: a new process reads them back and the screen shows them.
    Tap(*options.okBtn);
    Run(1.f);
    Restart();
    EXPECT_FALSE(GlobalGameData::SoundsEnabled());
    EXPECT_FALSE(GlobalGameData::MusicEnabled());
    EXPECT_FALSE(GlobalGameData::VibroEnabled());
    UIManager::ShowOptions(nullptr);
    Run(1.f);
    EXPECT_FALSE(options.soundsToggle->IsOn());
    // The vibration object made before the restart obeys the switch at once, with no new set-up:
    // 40 ms is refused while it is off and reaches shake after this tap.
    EXPECT_TRUE(Tap(*options.vibroToggle->OffBtn));
    EXPECT_TRUE(vibration.Vibrate(40));
    EXPECT_EQ(shakes, (std::vector<int>{40}));
}

// The comfort switches: off at first, stored at once, applied at once (the start screen's rays
// stop under the options), and read back by a new process.
TEST_F(PopupsTest, ComfortSwitchesAreStoredAppliedAtOnceAndKeptAcrossRestarts) {
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start, nullptr);
    Run(1.5f);
    engine::Node* rays = h.startPause->raysTr;
    ASSERT_NE(rays, nullptr);
    EXPECT_TRUE(rays->ActiveSelf());
    UIManager::ShowOptions(nullptr);
    Run(1.f);
    OptionsScreen& options = *h.popups.options;
    ASSERT_TRUE(Shown(options));
    // Pairs each switch with the getter of its setting, so the same loops can check the screen and
    // the stored value, before and after the restart.
    const std::vector<std::pair<quorvane::ui::ToggleBtn*, bool (*)()>> switches{
        {options.reducedMotionToggle, &AccessibilitySettings::ReducedMotion},
        {options.largeTextToggle, &AccessibilitySettings::LargeText},
        {options.avoidColourToggle, &AccessibilitySettings::AvoidColourOnly},
    };
    for (const auto& [toggle, setting] : switches) {
        ASSERT_NE(toggle, nullptr);
        EXPECT_FALSE(toggle->IsOn());
        EXPECT_FALSE(setting());
        EXPECT_TRUE(Tap(*toggle->OffBtn));
        EXPECT_TRUE(setting());
    }
    EXPECT_FLOAT_EQ(AccessibilitySettings::TextScale(), AccessibilitySettings::kLargeTextScale);
    EXPECT_FALSE(rays->ActiveSelf()) << "reduced motion stops the rays at once";
    // The angle is read once the rays are off; two seconds later it must be the same, so they are
    // not turning unseen.
    const float turned = rays->LocalRotation();
    Run(2.f);
    EXPECT_FLOAT_EQ(rays->LocalRotation(), turned);
    EXPECT_TRUE(Tap(*options.reducedMotionToggle->OnBtn));
    EXPECT_TRUE(rays->ActiveSelf()) << "and turns them again when switched off";
    // Switched on again so that all three settings are on when the restart check reads them.
    EXPECT_TRUE(Tap(*options.reducedMotionToggle->OffBtn));

    Tap(*options.okBtn);
    Run(1.f);
    Restart();
    for (const auto& [toggle, setting] : switches) {
        EXPECT_TRUE(setting());
    }
    UIManager::ShowOptions(nullptr);
    Run(1.f);
    for (const auto& [toggle, setting] : switches) {
        EXPECT_TRUE(toggle->IsOn());
    }
}

// With reduced motion the finish screen shows neither confetti nor turning rays.
TEST_F(PopupsTest, ReducedMotionLeavesOutTheFinishScreensConfettiAndRays) {
    // The normal pass comes first and proves that confetti and rays do appear, so their absence in
    // the second pass means something. Both passes use the same screen, so the second also has to
    // clear what the first one showed.
    for (bool calm : {false, true}) {
        AccessibilitySettings::SetReducedMotion(calm);
        UIManager::ShowFinishScreen(nullptr);
        Run(2.f);
        ASSERT_NE(h.finish->confettiGO, nullptr);
        EXPECT_EQ(h.finish->confettiGO->ActiveInHierarchy(), !calm) << calm;
        EXPECT_EQ(h.finish->raysTr->ActiveInHierarchy(), !calm) << calm;
        UIManager::HideFinishScreenImmediate();
        Run(0.5f);
    }
}

TEST_F(PopupsTest, SwitchingTheTimerOnDuringAPauseAsksForARestart) {
    // Set before the popup opens, because the need for a restart is judged against the timer's
    // state at opening: off to on asks for one, back to off takes it back.
    GlobalGameData::SetTimerEnabled(false);
    bool closed = false;
    UIManager::ShowOptionsPause([&] { closed = true; });
    Run(1.f);
    OptionsScreen& options = *h.popups.options;
    ASSERT_TRUE(options.timerTogglePanel->ActiveSelf());
    EXPECT_FALSE(options.NeedRestartLevel());
    Tap(*options.timerToggle->OffBtn);
    EXPECT_TRUE(GlobalGameData::TimerEnabled());
    EXPECT_TRUE(options.NeedRestartLevel());
    Tap(*options.timerToggle->OnBtn);
    EXPECT_FALSE(options.NeedRestartLevel()) << "on and off again";
    Tap(*options.okBtn);
    // A second OK before any time has passed must not close the popup, or log it, twice.
    Tap(*options.okBtn);
    Run(1.f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(events->Count("popup_show:0:1"), 1u) << "closed once";
}

TEST_F(PopupsTest, BackOnTheStartScreenAsksBeforeTheGameCloses) {
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start, nullptr);
    Run(2.f);
    ASSERT_TRUE(h.startPause->IsShowing());
    QuitGameScreen& quit = *h.popups.quit;

    h.view->OnBackPressed();
    Run(1.f);
    ASSERT_TRUE(Shown(quit));
    h.view->OnBackPressed();  // a second Back while it is open does not stack another
    // Return and Quit are tapped with no time between them, so the first answer has to win: the
    // game stays open and the start screen is still there.
    Tap(*quit.returnBtn);
    Tap(*quit.quitBtn);  // too late: the popup is closing
    Run(1.f);
    EXPECT_FALSE(quit.IsOpen());
    EXPECT_EQ(leaveGame, 0);
    EXPECT_TRUE(h.startPause->IsShowing());

    // The popup works again after being dismissed, and this time Quit alone is tapped, so the
    // leave callback runs once.
    h.view->OnBackPressed();
    Run(1.f);
    Tap(*quit.quitBtn);
    Run(1.f);
    EXPECT_EQ(leaveGame, 1);
}

TEST_F(PopupsTest, OptionsFromTheStartScreenAndBackClosesThem) {
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start, nullptr);
    Run(2.f);
    ASSERT_NE(h.startPause->optionsBtn, nullptr);
    EXPECT_TRUE(Tap(*h.startPause->optionsBtn));
    Run(1.f);
    ASSERT_TRUE(Shown(*h.popups.options));
    // With the start screen alone, Back would bring up the quit popup. With the options on top,
    // one press must go to them and not also reach the screen below.
    h.view->OnBackPressed();
    Run(1.f);
    EXPECT_FALSE(h.popups.options->IsOpen());
    EXPECT_FALSE(h.popups.quit->IsOpen()) << "Back closed the options, nothing more";
}

}  // namespace
