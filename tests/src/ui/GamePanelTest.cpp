// The game screen around the picture: item panel, timer display, hint button,
// markers and the flight to the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/GameScreenView.h"
#include "src/ui/ItemsContainer.h"
#include "src/ui/TimerText.h"

namespace {

using quorvane::ui::ItemsContainer;
using quorvane::ui::TimerText;

// Drives the built game screen through its view and checks the slots, buttons, timer, markers and
// back handling after stretches of simulated time. SetUp builds the interface with hooks that only
// count their calls and then plays the stage's show animation. The test bodies start animations,
// step time with Run and read the widgets' state, so many checks depend on whether a stretch is
// shorter or longer than an animation. Game state goes through the static GlobalGameData, which
// the timer and the hint button follow without being told.
class GamePanelTest : public UiFixture {
protected:
    quorvane::ui::UiRootHandles h;
    ItemsContainer* items = nullptr;
    int pauses = 0, hints = 0;

    void SetUp() override {
        UiFixture::SetUp();
        // The hooks capture the fixture and only count, so a test can tell that a press arrived
        // without anything pausing or hinting in reply. The container pointer below exists only
        // once this build has returned.
        h = BuildUi({.onPause = [this] { ++pauses; }, .onHint = [this] { ++hints; }});
        items = h.manager->itemsPreviewContainer;
        quorvane::ui::UIManager::ShowStageUIAnim();
        Run(0.6f);
    }
    // Makes a bare circle item with no scene around it, which is enough as the start of a flight
    // or as the parent of a marker. The addon position is cleared so that the node's own position
    // is the only one given. The node belongs to the runtime; the caller only borrows the
    // reference.
    HOGameHiddenItem& Circle(const std::string& name, engine::Vec3 at) {
        engine::Node& n = runtime.CreateNode(name);
        n.SetLocalPosition(at);
        auto& item = n.AddBehaviour<HOGameHiddenItem>();
        item.curItemType = HOGameItemTypes::CirclePlace;
        item.circleAddonPos = {};
        return item;
    }
    // Reads only the first ItemsCount() entries, because images also holds the slots that the
    // current level leaves unused.
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (int i = 0; i < items->ItemsCount(); ++i) {
            lit.push_back(items->images[static_cast<std::size_t>(i)]->IsLit());
        }
        return lit;
    }
};

TEST_F(GamePanelTest, SlotsLayOutByCount) {
    struct Case {
        int count;
        float size;
        float spacing;
        bool centred;
    };
    // The cases sit at both sides of each change of layout: 7 slots are centred and 8 start at the
    // left edge, 10 keep the full size and 11 shrink to 88 * 0.72 = 63.36 with a gap of 0.5. All
    // run on one panel, so each pass also has to replace the layout before it.
    for (const Case& c : {Case{7, 88.f, 10.f, true}, Case{8, 88.f, 10.f, false},
                          Case{10, 88.f, 10.f, false}, Case{11, 88.f * 0.72f, 0.5f, false}}) {
        h.view->InitItemsPanel(c.count);
        int active = 0;
        // Counts over the whole array, so that slots beyond the asked number must be switched off.
        for (auto* slot : items->images) {
            active += slot->GetNode().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, c.count);
        auto* first = engine::RectTransform::Of(items->images[0]->GetNode());
        auto* second = engine::RectTransform::Of(items->images[1]->GetNode());
        EXPECT_NEAR(first->Size().x, c.size, 1e-3) << c.count;
        // Neighbouring positions differ by one slot and one gap: 88 + 10 = 98 for up to ten slots,
        // 63.36 + 0.5 = 63.86 for eleven.
        EXPECT_NEAR(second->AnchoredPosition().x - first->AnchoredPosition().x, c.size + c.spacing,
                    1e-3)
            << c.count;
        float rowWidth = c.count * c.size + (c.count - 1) * c.spacing;
        float panelWidth = engine::RectTransform::Of(items->GetNode())->Size().x;
        // The anchored position is taken as the slot's centre, so half a slot leads to the left
        // edge. Seven slots make a row of 7 * 88 + 6 * 10 = 676, and half of what the panel has
        // left over must lie before it.
        float left = first->AnchoredPosition().x - c.size * 0.5f;
        EXPECT_NEAR(left, c.centred ? (panelWidth - rowWidth) * 0.5f : 0.f, 1e-3) << c.count;
    }
}

TEST_F(GamePanelTest, FindsLightSlotsInOrderWhenTheirFlightsArrive) {
    h.view->InitItemsPanel(3);
    auto& a = Circle("a", {100.f, 100.f, 0.f});
    auto& b = Circle("b", {300.f, 200.f, 0.f});
    int arrived = 0;
    h.view->FlyToPanel(a, 1.f, [&] { ++arrived; });
    h.view->FlyToPanel(b, 1.f, [&] { ++arrived; });
    // GetOffItem goes by reservation and not by light: nothing is lit yet, but the two flights
    // under way already own the first two slots. Without that both would head for the same slot.
    EXPECT_EQ(items->GetOffItem(), items->images[2]) << "both slots reserved at once";
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false})) << "lit when the flight lands";
    Run(0.8f);  // a flight takes 0.76 s
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
    // The same count again must still start afresh, dropping the lights as well as the
    // reservations.
    h.view->InitItemsPanel(3);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(items->GetOffItem(), items->images[0]);
}

TEST_F(GamePanelTest, FlightsLandEvenWithEverySlotTaken) {
    h.view->InitItemsPanel(1);
    auto& a = Circle("a", {100.f, 100.f, 0.f});
    int arrived = 0;
    h.view->FlyToPanel(a, 1.f, [&] { ++arrived; });
    // The only slot is taken by the first flight, so this one has none to light. Its callback has
    // to run all the same, or a caller that waits for the landing would never go on.
    h.view->FlyToPanel(a, 1.f, [&] { ++arrived; });
    Run(0.8f);
    EXPECT_EQ(arrived, 2);
}

TEST_F(GamePanelTest, WinWaveRunsAcrossTheSlotsThenCallsBack) {
    h.view->InitItemsPanel(10);
    GlobalGameData::SetVibroEnabled(true);
    int pulses = 0;
    // Takes the place of the device's vibration. The setting is switched on first, so that the
    // pulses are there to be counted.
    items->vibrate = [&](int) { ++pulses; };
    int done = 0;
    h.view->ShowItemsFinishAnim([&] { ++done; });
    // The last slot ends at 0.9 + 0.5 = 1.4 s, so looking at 1.3 s and again at 1.5 s brackets the
    // moment of the callback.
    Run(1.3f);
    EXPECT_EQ(done, 0) << "the last slot starts at 0.9 s and takes 0.5 s";
    Run(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pulses, 10) << "one short pulse per slot";
}

TEST_F(GamePanelTest, PauseAndHintButtonsReachTheHooks) {
    GlobalGameData::SetBoosterHintCount(2);
    h.view->ResetLevelUI();
    quorvane::ui::UIManager::ShowStageUIAnim();
    Run(0.6f);
    Tap(*h.pauseButton);
    Tap(*h.hintButton);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(hints, 1);
    // The two switches are checked apart: this one must stop the hint button, the one below the
    // pause button. A blocked tap shows as a count that stays at 1.
    h.view->SetHintButtonEnabled(false);
    Tap(*h.hintButton);
    EXPECT_EQ(hints, 1) << "disabled while a hint runs";
    h.view->SetTopControlsInteractable(false);
    Tap(*h.pauseButton);
    EXPECT_EQ(pauses, 1);
}

TEST_F(GamePanelTest, HintStockFollowsTheSavedCount) {
    auto* hint = h.manager->hintBtn;
    // Nothing asks the button to refresh. The label and the panels must follow the setters by
    // themselves, and at zero the counter gives way to the ads panel.
    GlobalGameData::SetBoosterHintCount(3);
    EXPECT_EQ(hint->countText->GetText(), "3");
    EXPECT_TRUE(hint->counterPanel->ActiveSelf());
    EXPECT_FALSE(hint->adsPanel->ActiveSelf());
    GlobalGameData::DecreaseBoosterHint();
    EXPECT_EQ(hint->countText->GetText(), "2");
    GlobalGameData::SetBoosterHintCount(0);
    EXPECT_FALSE(hint->counterPanel->ActiveSelf());
    EXPECT_TRUE(hint->adsPanel->ActiveSelf());
}

// Disabling is counted, so two callers can each hold the button off: after two disables the first
// enable leaves one lock, and only the second frees the button.
TEST_F(GamePanelTest, HintButtonLocksCount) {
    auto* hint = h.manager->hintBtn;
    hint->ResetLocks();
    hint->EnableBtn(false);
    hint->EnableBtn(false);
    hint->EnableBtn(true);
    EXPECT_FALSE(hint->btn->Interactable());
    hint->EnableBtn(true);
    EXPECT_TRUE(hint->btn->Interactable());
    // An enable too many must leave the count at 0. At -1 the next disable would only bring it
    // back to 0, and the button would stay pressable.
    hint->EnableBtn(true);
    EXPECT_EQ(hint->LockCount(), 0);
    hint->EnableBtn(false);
    EXPECT_FALSE(hint->btn->Interactable()) << "extra enables never go below zero";
}

// Needs no fixture, since both functions are static. 75 s gives 75 / 60 = 1 minute and 15 left
// over, seconds below ten get a leading zero, and a negative time reads as zero.
TEST(TimerTextFormat, MinutesAndTwoDigitSeconds) {
    struct Case {
        int secs;
        const char* text;
    };
    for (const Case& c : {Case{75, "1:15"}, Case{31, "0:31"}, Case{5, "0:05"}, Case{0, "0:00"},
                          Case{600, "10:00"}, Case{-3, "0:00"}}) {
        EXPECT_EQ(TimerText::Format(c.secs), c.text) << c.secs;
    }
    // The step grows as time runs out: at 1 s it is nearly twice the step at 30 s.
    EXPECT_NEAR(TimerText::PulseStep(1), 0.0069f, 1e-4);
    EXPECT_NEAR(TimerText::PulseStep(30), 0.0035f, 1e-6);
}

TEST_F(GamePanelTest, TimerTurnsRedAtThirtySecondsAndAddedTimeRestoresIt) {
    TimerText* timer = h.manager->timerText;
    // 31 and 30 stand on both sides of the limit, which belongs to the red range.
    GlobalGameData::SetTimer(31);
    EXPECT_EQ(timer->text->GetText(), "0:31");
    EXPECT_EQ(timer->text->GetColor(), timer->defColor);
    EXPECT_FALSE(timer->InDanger());
    GlobalGameData::SetTimer(30);
    EXPECT_EQ(timer->text->GetColor(), timer->redColor);
    EXPECT_TRUE(timer->InDanger());
    Run(0.5f);
    EXPECT_GT(timer->text->GetNode().LocalScale().x, 1.f) << "pulsing";
    // Going from 5 to 25 adds time without leaving the red range, so the danger state must hold.
    // Only the later jump to 45 crosses the limit and restores the colour.
    GlobalGameData::SetTimer(5);
    GlobalGameData::SetTimer(25);
    EXPECT_TRUE(timer->InDanger()) << "still at most 30";
    GlobalGameData::SetTimer(45);
    EXPECT_EQ(timer->text->GetText(), "0:45");
    EXPECT_EQ(timer->text->GetColor(), timer->defColor);
    EXPECT_FALSE(timer->InDanger());
}

TEST_F(GamePanelTest, PenaltyTextFloatsAndGoes) {
    TimerText* timer = h.manager->timerText;
    // Fifty is above the 30 s limit, so the red seen below can come only from the penalty and has
    // to go when the text does.
    GlobalGameData::SetTimer(50);
    h.view->AnimatePenalty(5);
    EXPECT_TRUE(timer->deltaAnimText->GetNode().ActiveSelf());
    EXPECT_EQ(timer->deltaAnimText->GetText(), "-5");
    EXPECT_EQ(timer->text->GetColor(), timer->redColor);
    Run(0.8f);
    EXPECT_FALSE(timer->deltaAnimText->GetNode().ActiveSelf());
    engine::Color shown = timer->text->GetColor(), want = timer->textDefColor;
    // Compared channel by channel with a tolerance, because a colour brought back by an animation
    // can differ in the last digits.
    EXPECT_NEAR(shown.r, want.r, 1e-4) << "above 30 s the colour comes back";
    EXPECT_NEAR(shown.g, want.g, 1e-4);
    EXPECT_NEAR(shown.b, want.b, 1e-4);
}

TEST_F(GamePanelTest, AWrongTapLeavesTwoMarkersThatGoAway) {
    h.view->ShowMissMarkers(true, engine::ScreenPoint{{200.f, 1200.f}},
                            engine::ScreenPoint{{200.f, 400.f}});
    EXPECT_EQ(h.view->LiveMissMarkers(), 2u);
    Run(0.8f);
    EXPECT_EQ(h.view->LiveMissMarkers(), 0u);
}

TEST_F(GamePanelTest, SuccessRingsGrowInBothViewsAndStayWithTheScene) {
    auto& top = Circle("top", {100.f, 900.f, 0.f});
    auto& bottom = Circle("bottom", {100.f, 100.f, 0.f});
    h.view->ShowSuccessMarkers(bottom, &top, &bottom);
    // The same 0.8 s after which miss markers are gone. The rings must still be there, at full
    // size, as children of the circles' own nodes.
    Run(0.8f);
    for (auto* c : {&top, &bottom}) {
        engine::Node* ring = c->GetNode().FindChild("SuccessRing");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->LocalScale().x, 1.f, 1e-3);
    }
}

TEST_F(GamePanelTest, HintMarkersGoOnHide) {
    auto& top = Circle("top", {100.f, 900.f, 0.f});
    auto& bottom = Circle("bottom", {100.f, 100.f, 0.f});
    h.view->ShowHintMarkers(&bottom, &top);
    EXPECT_NE(bottom.GetNode().FindChild("HintMarker"), nullptr);
    h.view->HideHintMarkers();
    Run(0.1f);
    EXPECT_EQ(bottom.GetNode().FindChild("HintMarker"), nullptr);
    EXPECT_EQ(top.GetNode().FindChild("HintMarker"), nullptr);
}

}  // namespace

namespace {

TEST_F(GamePanelTest, BackPausesALevelInPlayAndContinuesFromThePause) {
    GlobalGameData::CurrentGameState = GlobalGameData::GameStates::Other;
    h.view->OnBackPressed();
    EXPECT_EQ(pauses, 0) << "not in play";
    GlobalGameData::CurrentGameState = GlobalGameData::GameStates::InGame;
    h.view->OnBackPressed();
    EXPECT_EQ(pauses, 1);

    int resumed = 0;
    // With the pause screen open, back must go to that screen's callback and not to the pause
    // hook, so pauses stays at 1 below.
    quorvane::ui::UIManager::ShowOptionsPause([&] { ++resumed; });
    Run(1.f);
    h.view->OnBackPressed();
    Run(1.f);
    EXPECT_EQ(resumed, 1) << "back on the pause screen continues";
    EXPECT_EQ(pauses, 1);
    // The flag is set with no pause screen open, a state in which back must neither pause again
    // nor resume.
    GlobalGameData::Pause = true;
    h.view->OnBackPressed();
    EXPECT_EQ(pauses, 1) << "paused by something else";
    // Both values are static and outlive the fixture, so they are put back for the tests that
    // follow.
    GlobalGameData::Pause = false;
    GlobalGameData::CurrentGameState = GlobalGameData::GameStates::Other;
}

}  // namespace

namespace {

TEST_F(GamePanelTest, ALevelWithFindsAndAMissIsReportedForTheRecordOnce) {
    std::vector<std::string> shown;
    quorvane::ui::UIManager::OnScreenFirstShownEvent().Add(
        this, [&](const std::string& name) { shown.push_back(name); });
    h.view->InitItemsPanel(3);
    auto& a = Circle("a", {100.f, 100.f, 0.f});
    h.view->FlyToPanel(a, 1.f, nullptr);
    h.view->FlyToPanel(a, 1.f, nullptr);
    // Shorter than the 0.76 s flight. After the third find below, the same 0.6 s shows that the
    // report does not wait for that find to land.
    Run(0.6f);
    EXPECT_TRUE(shown.empty()) << "no miss yet";
    h.view->ShowMissMarkers(false, engine::ScreenPoint{{100.f, 1200.f}},
                            engine::ScreenPoint{{100.f, 400.f}});
    h.view->FlyToPanel(a, 1.f, nullptr);
    Run(0.6f);
    EXPECT_EQ(shown, (std::vector<std::string>{"level_progress"}));
}

// Switching the stage interface off mid-animation (a pause) finishes each animation at
// its end state and answers its caller; nothing stays half-faded or lifted.
TEST_F(GamePanelTest, AnimationsCutShortByDisablingEndInTheirEndState) {
    auto* hint = h.manager->hintBtn;
    int shown = 0;
    hint->ShowAnim([&] { ++shown; });
    Run(0.2f);
    // Makes sure that the fade was caught part-way; on a finished animation the checks below would
    // prove nothing.
    ASSERT_LT(hint->cg->Alpha(), 1.f);
    // No frame runs between off and on, so the end state and the callback must come from the
    // switch itself and not from a later step.
    hint->GetNode().SetActive(false);
    hint->GetNode().SetActive(true);
    EXPECT_FLOAT_EQ(hint->cg->Alpha(), 1.f);
    EXPECT_EQ(shown, 1);

    h.view->InitItemsPanel(5);
    auto* slot = items->images[0];
    auto* rt = engine::RectTransform::Of(slot->GetNode());
    const engine::Vec2 rest = rt->AnchoredPosition();
    slot->ShotAnim();
    Run(0.05f);
    ASSERT_NE(rt->AnchoredPosition().y, rest.y);
    // The container is switched off, not the slot, so the slot's animation has to end when a
    // parent goes inactive too.
    items->GetNode().SetActive(false);
    items->GetNode().SetActive(true);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, rest.y);
    EXPECT_FLOAT_EQ(slot->GetNode().LocalScale().x, 1.f);
    EXPECT_FALSE(slot->bgAnimImg->GetNode().ActiveSelf());
}

// A new level taking the panel stops the previous level's win wave: its callback never
// runs for the new level.
TEST_F(GamePanelTest, InitStopsARunningWinWave) {
    h.view->InitItemsPanel(10);
    int done = 0;
    h.view->ShowItemsFinishAnim([&] { ++done; });
    // Half a second in, the four slots that the next level reuses have all been started by the
    // wave. They must return to scale 1, and the 2 s after that outlast the wave's full 1.4 s.
    Run(0.5f);
    h.view->InitItemsPanel(4);
    Run(2.0f);
    EXPECT_EQ(done, 0);
    for (int i = 0; i < items->ItemsCount(); ++i) {
        EXPECT_FLOAT_EQ(items->images[static_cast<std::size_t>(i)]->GetNode().LocalScale().x, 1.f)
            << i;
    }
}

TEST_F(GamePanelTest, BackOnTheTimeUpOfferDeclinesItAsRestartDoes) {
    std::vector<quorvane::AddTimeBtnTypes> pressed;
    quorvane::ui::UIManager::AddTimeScreenShow(
        [&](quorvane::AddTimeBtnTypes b) { pressed.push_back(b); });
    Run(1.f);
    // The offer has to take the back press itself. It answers with RestartBtn once, and the pause
    // hook hears nothing.
    h.view->OnBackPressed();
    Run(1.f);
    EXPECT_EQ(pressed,
              (std::vector<quorvane::AddTimeBtnTypes>{quorvane::AddTimeBtnTypes::RestartBtn}));
    EXPECT_EQ(pauses, 0);
}

}  // namespace
