// A level played by the real play controller with the game screen built here:
// slots light in scene order, pause keeps the countdown, the hint spends a
// booster and marks a difference, time-up shows the offer and restart reports.

#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "UiFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPointerDispatcher.h"
#include "src/data/AccessibilitySettings.h"
#include "src/game/HOGamePlayController.h"
#include "src/game/HintParticlesEmmiter.h"
#include "src/game/ShotParticleEmmiter.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/ItemsContainer.h"
#include "src/ui/MissedReviewScreen.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/PlayScreens.h"
#include "src/ui/StarsScoreText.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/TimerText.h"
#include "tests/support/PlayFakes.h"

namespace {

// Plays whole levels with the real play controller joined to the real game screen, while zoom,
// scene loading and the other collaborators are fakes. This loader hands over one ready scene at
// once and ignores which level was asked for. Boot writes the data, builds cameras, controller and
// interface, and starts a level; the tests then tap the pictures or the buttons, step frames and
// read slots, markers, screens and the collected results. NextLevel releases the scene and sets up
// again on the same objects.
class FixedSceneLoader final : public quorvane::IDLCLoader {
public:
    void DropCachedScene(int) override {}
    // Must be filled before the controller's Init, which receives whatever is stored here. It is
    // shared, so the same template serves each level of a test.
    std::shared_ptr<const SceneTemplate> scene;
    // Completes before returning, so no download popup comes between a level and its start.
    void CheckNeedLoadSceneLogic(int, std::function<void()> complete) override { complete(); }
    void LoadScene(const LevelDiff&,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override {
        complete(scene);
    }
};

// Holds what one played level needs. Each answer of StartGame is appended to results, so comparing
// the whole list also catches an ending reported twice.
class PlayWithScreensTest : public UiFixture {
protected:
    FakeZoom zoom;
    FixedSceneLoader loader;
    test_support::PlayFakes fakes;
    engine::WorldPointerDispatcher dispatcher;
    quorvane::ui::UiRootHandles h;
    HOGamePlayController* play = nullptr;
    std::vector<FinishResults> results;
    int nextPointer = 10;

    // The order matters: config and table before InitGame, the interface before Configure, which
    // takes its view and labels, and the scene and collaborators before Init. The hooks reach the
    // controller through the fixture when a button is pressed. rowExtra adds fields to the level's
    // table row, such as its own time.
    void Boot(const std::string& config, const std::string& rowExtra = "") {
        WriteConfig(config);
        WriteTable(1, 50, 1, 3, rowExtra);
        InitGame();
        auto* bottom =
            &runtime.CreateNode("bottomRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        auto* top =
            &runtime.CreateNode("topRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        top->SetDepth(1.f);
        play = &runtime.CreateNode("play").AddBehaviour<HOGamePlayController>();
        h = quorvane::ui::UiRoot::Build(runtime, runtime.Root(),
                                        {.ui = &ui,
                                         .cameraTop = top,
                                         .cameraBottom = bottom,
                                         .hooks = {.onPause = [this] { play->onPauseClick(true); },
                                                   .onHint = [this] { play->onHintClick(); },
                                                   .onBack = [this] { play->onBackClick(); }},
                                         .bootScreen = false});
        loader.scene = SceneTemplate::FromJson(MakeSceneJson(3)).value();
        // The fixture's scene maps picture pixels to screen pixels through the default halves.
        play->Configure({.hogCameraBottom = bottom,
                         .hogCameraTop = top,
                         .zoomController = &zoom,
                         .view = h.view,
                         .screen = &screen,
                         .camZoomInfoTop = h.zoomInfoTop,
                         .camZoomInfoBottom = h.zoomInfoBottom,
                         .hintBtn = h.manager->hintBtn});
        auto& collaborators = runtime.CreateNode("collaborators");
        fakes.AddTo(collaborators, false);
        play->SetupDI(
            fakes.Deps(&loader, &collaborators.AddBehaviour<quorvane::ui::PlayScreens>()));
        bool ready = false;
        play->Init(false, [&](engine::Result<void> r) { ready = r.has_value(); });
        Run(0.05f);
        // Stops here if the level was not set up. The failure leaves only this function, so the
        // calling test goes on.
        ASSERT_TRUE(ready);
        play->StartGame([this](FinishResults r) { results.push_back(r); });
        Run(0.6f);
    }
    // Advances the clock and the runtime by the same sixtieth of a second, so that code reading
    // the clock and code counting frame time stay together.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60.0);
            runtime.Step(1.f / 60.f);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.8 s gives 48.5, cut to 48 frames. Without it a
    // product just below a whole number would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Sends press and release at one point straight to the world dispatcher, past the interface,
    // with no frame in between. Each tap gets a new pointer id, so no two are taken for one touch.
    void WorldTap(engine::Vec2 p) {
        int id = nextPointer++;
        dispatcher.Dispatch(runtime, {id, engine::PointerPhase::Down, {p}, false});
        dispatcher.Dispatch(runtime, {id, engine::PointerPhase::Up, {p}, false});
    }
    // Counts markers in the node tree itself, as a check independent of the emitter's own
    // LiveHints. Markers that are destroyed but not yet out of the tree are left out.
    int HintMarkersInTree() {
        std::vector<quorvane::game::HintParticles*> markers;
        runtime.Root().GetBehavioursInChildren(markers, true);
        return static_cast<int>(std::count_if(markers.begin(), markers.end(),
                                              [](auto* m) { return !m->IsDestroyed(); }));
    }
    // What the level loop does between levels: the scene released, the next one set up.
    void NextLevel() {
        bool unloaded = false;
        // The scene must be reported as released before Init runs again, so that the old level's
        // clean-up cannot touch the new one.
        play->UnloadUnUsed([&] { unloaded = true; });
        Run(0.1f);
        ASSERT_TRUE(unloaded);
        bool ready = false;
        play->Init(false, [&](engine::Result<void> r) { ready = r.has_value(); });
        Run(0.05f);
        ASSERT_TRUE(ready);
        play->StartGame([this](FinishResults r) { results.push_back(r); });
        Run(0.6f);
    }
    std::vector<bool> Lit() const {
        auto* items = h.manager->itemsPreviewContainer;
        std::vector<bool> lit;
        for (int i = 0; i < items->ItemsCount(); ++i) {
            lit.push_back(items->images[static_cast<std::size_t>(i)]->IsLit());
        }
        return lit;
    }
};

TEST_F(PlayWithScreensTest, FindsLightTheSlotsOneByOneAndTheWinWaveEndsTheLevel) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    // This is item_1, yet it lights the first slot: slots fill in the order of the finds and not
    // by the item's number.
    WorldTap(BottomView(140, 120));
    Seconds(0.8);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    // Two finds with no frame between them, one in each view. Each must get its own slot.
    WorldTap(TopView(40, 120));
    WorldTap(BottomView(240, 120));
    Seconds(0.8);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
    // Leaves time for the win wave, after which the level reports Success exactly once.
    Seconds(3.0);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
}

TEST_F(PlayWithScreensTest, AWrongTapTakesTimeAndShowsThePenalty) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    GlobalGameData::SetMissClickTimePenalty(5);
    // Read straight before the tap with no frame in between, so the difference is the penalty
    // alone and no tick of the countdown.
    int before = GlobalGameData::Timer();
    WorldTap(BottomView(500, 400));
    EXPECT_EQ(GlobalGameData::Timer(), before - 5);
    EXPECT_EQ(h.view->timer->deltaAnimText->GetText(), "-5");
    EXPECT_EQ(h.view->LiveMissMarkers(), 2u);
    Seconds(1.0);
    // After 1 s the first penalty text is gone. With no penalty set, another wrong tap must not
    // bring the text back.
    GlobalGameData::SetMissClickTimePenalty(0);
    WorldTap(BottomView(500, 400));
    EXPECT_FALSE(h.view->timer->deltaAnimText->GetNode().ActiveSelf()) << "no \"-0\"";
}

TEST_F(PlayWithScreensTest, PauseButtonStopsTheCountdownUntilContinue) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    ASSERT_TRUE(Tap(*h.pauseButton));
    EXPECT_TRUE(h.popups.options->IsOpen());
    int frozen = GlobalGameData::Timer();
    Seconds(3.0);
    EXPECT_EQ(GlobalGameData::Timer(), frozen);
    Tap(*h.popups.options->okBtn);
    Seconds(1.0);
    EXPECT_FALSE(h.popups.options->IsOpen());
    EXPECT_FALSE(GlobalGameData::Pause);
    // Read again after the screen has closed, because the countdown may have gone on during that
    // second.
    frozen = GlobalGameData::Timer();
    // Slightly over two seconds, so at least one whole second is counted off wherever in a second
    // the wait begins.
    Seconds(2.05);
    EXPECT_LT(GlobalGameData::Timer(), frozen);
    EXPECT_TRUE(results.empty());
}

TEST_F(PlayWithScreensTest, HintButtonSpendsABoosterAndMarksADifference) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    GlobalGameData::SetBoosterHintCount(2);
    ASSERT_TRUE(Tap(*h.hintButton));
    Seconds(0.5);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    EXPECT_EQ(h.manager->hintBtn->countText->GetText(), "1");
    int markers = 0;
    for (const char* name : {"item_0_circle", "item_1_circle", "item_2_circle"}) {
        // Works as an if that declares its variable: the step sets n to null, so the body runs
        // once when the node is found and not at all otherwise.
        for (engine::Node* n = runtime.Root().FindDeep(name); n; n = nullptr) {
            markers += n->FindChild("HintMarker") ? 1 : 0;
        }
    }
    // FindDeep gives one node for each name, so the other view's marker may be missed; at least
    // one is all that can be asked here.
    EXPECT_GE(markers, 1);
    EXPECT_FALSE(h.hintButton->Interactable()) << "until the next find";
}

TEST_F(PlayWithScreensTest, TimeUpShowsTheOfferAndRestartReportsRestartByTime) {
    // The row's own time of 2 s wins over the 100 s of the config, so the level runs out within
    // this test.
    Boot(R"({"MaxLoopLevel":3,"Timer":100})", R"(,"time":2)");
    Seconds(2.5);
    EXPECT_TRUE(h.addTime->IsOpen());
    // The offer alone must not end the level; the result waits for the player's choice and then
    // for the review.
    EXPECT_TRUE(results.empty());
    Seconds(0.6);
    Tap(*h.addTimeRestartButton);
    Seconds(0.6);
    // What was missed comes first; its button goes where the offer's restart went.
    auto* review = h.manager->missedReviewScreenUI;
    ASSERT_TRUE(review->IsOpen());
    EXPECT_TRUE(results.empty());
    Tap(*review->goOnBtn);
    Seconds(0.6);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::RestartByTime}));
    EXPECT_FALSE(h.addTime->GetNode().ActiveSelf());
}

TEST_F(PlayWithScreensTest, TheReviewCirclesTheMissedDifferencesAndFlickersBothViews) {
    Boot(R"({"MaxLoopLevel":3,"Timer":100})", R"(,"time":3)");
    WorldTap(BottomView(140, 120));  // item_1 found
    Seconds(3.5);
    Tap(*h.addTimeRestartButton);
    Seconds(0.6);
    auto* review = h.manager->missedReviewScreenUI;
    ASSERT_TRUE(review->IsOpen());
    EXPECT_EQ(review->titleText->GetText(), "Missed differences: 2");
    EXPECT_EQ(review->goOnText->GetText(), "Restart");
    auto* scene = play->HogManager();
    ASSERT_NE(scene, nullptr);
    // A ring at both circle places of each missed difference, none at the found one.
    EXPECT_EQ(review->RingCount(), 4u);
    for (int id : {0, 1, 2}) {
        auto circles = scene->GetCirclePlacesByID(id);
        for (auto* circle : circles) {
            ASSERT_NE(circle, nullptr);
            EXPECT_EQ(circle->GetNode().FindChild("MissedRing") != nullptr, id != 1) << id;
        }
    }
    // Goes by the renderer's material, since that is how an item is hidden here.
    auto visible = [](const HOGameHiddenItem* item) {
        return item->Renderer()->Material() != engine::SpriteMaterial::Hidden;
    };
    auto* top = scene->GetTopItemByName("item_2");
    auto* bottom = scene->GetBottomItemByName("item_2");
    ASSERT_TRUE(top && bottom);
    // During play item_2 shows only in the bottom view, which is what makes it a difference. This
    // is the state to be restored at the end.
    EXPECT_FALSE(visible(top));
    EXPECT_TRUE(visible(bottom));
    Tap(*review->flickerBtn);
    // Both views alternate between the original picture and the changed one.
    EXPECT_FALSE(visible(top));
    EXPECT_FALSE(visible(bottom));
    // The extra 0.05 s puts the reading just after the switch. The next full interval then lands
    // 0.05 s after the second switch.
    Seconds(quorvane::ui::MissedReviewScreen::kFlickerSeconds + 0.05);
    EXPECT_TRUE(visible(top));
    EXPECT_TRUE(visible(bottom));
    Seconds(quorvane::ui::MissedReviewScreen::kFlickerSeconds);
    EXPECT_FALSE(visible(bottom));
    // Pressed while the bottom item is hidden, so finding it visible below shows that the review
    // restores the state and does not just stop.
    Tap(*review->goOnBtn);
    Seconds(0.6);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::RestartByTime}));
    // As play left them, without rings.
    EXPECT_FALSE(visible(top));
    EXPECT_TRUE(visible(bottom));
    EXPECT_EQ(review->RingCount(), 0u);
}

TEST_F(PlayWithScreensTest, AFoundDifferencesFlightEndsInItsSlotWhichCountsOnce) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    auto* shots = h.view->shotParticleEmmiter;
    WorldTap(BottomView(140, 120));
    EXPECT_EQ(shots->LiveFlights(), 1);
    // The flight takes 0.76 s: at 0.7 s the slot must still be dark, and at 0.8 s it must be lit.
    Seconds(0.7);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false})) << "lit when the flight lands";
    Seconds(0.1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shots->LiveFlights(), 0);
    // The same difference is tapped again in both views. Neither tap may start a flight, light a
    // slot or raise the found count.
    WorldTap(BottomView(140, 120));
    WorldTap(TopView(140, 120));
    EXPECT_EQ(shots->LiveFlights(), 0) << "a found difference flies once";
    Seconds(1.0);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(play->FoundItemsCount(), 1);
    EXPECT_TRUE(results.empty());
}

TEST_F(PlayWithScreensTest, HintMarkersOfALevelThatEndedDoNothingInTheNext) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    GlobalGameData::SetBoosterHintCount(3);
    ASSERT_TRUE(Tap(*h.hintButton));
    Seconds(0.5);
    auto* hints = h.view->hintParticlesEmmiter;
    EXPECT_EQ(hints->LiveHints(), 2) << "one in each view";
    NextLevel();
    // Both counts are needed: the emitter could forget a marker that is still in the tree, or keep
    // one that is already gone.
    EXPECT_EQ(hints->LiveHints(), 0);
    EXPECT_EQ(HintMarkersInTree(), 0);
    // The next level's find removes markers as usual, and none comes back.
    WorldTap(BottomView(140, 120));
    Seconds(1.0);
    EXPECT_EQ(HintMarkersInTree(), 0);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));

    // A hint whose view move ends after its scene was released shows nothing.
    zoom.holdMoves = true;
    ASSERT_TRUE(Tap(*h.hintButton));
    Seconds(0.1);
    ASSERT_TRUE(zoom.heldMove);
    bool unloaded = false;
    play->UnloadUnUsed([&] { unloaded = true; });
    Run(0.1f);
    ASSERT_TRUE(unloaded);
    // Empties heldMove before calling what it held, so the completion runs once even if it starts
    // another move.
    std::exchange(zoom.heldMove, nullptr)();
    Run(0.5f);
    EXPECT_EQ(hints->LiveHints(), 0);
    EXPECT_EQ(HintMarkersInTree(), 0);
}

// A find flies a mark from the difference to its slot; with reduced motion no mark crosses the
// screen: one fades in on the slot instead, and the slot lights all the same.
TEST_F(PlayWithScreensTest, WithReducedMotionAFindFadesOnItsSlotInsteadOfFlying) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        AccessibilitySettings::SetReducedMotion(calm);
        // Only the first pass boots. The second goes on in the same level with the setting
        // changed, so the setting must be obeyed during play too.
        if (!play) {
            Boot(R"({"MaxLoopLevel":3,"Timer":60})");
        }
        // The second pass needs a difference not yet found, so it takes item 2, at x = 40 + 100 *
        // 2 = 240.
        const int id = calm ? 2 : 0;
        WorldTap(BottomView(40.f + 100.f * static_cast<float>(id), 120));
        Frames(2);
        EXPECT_EQ(h.view->shotParticleEmmiter->LiveFlights(), calm ? 0 : 1);
        engine::Node* fade = h.view->overlay->FindChild("Fade");
        // Exactly one of the two must happen: a flight and no fade, or a fade and no flight.
        EXPECT_EQ(fade != nullptr, calm);
        if (fade) {
            auto* rt = engine::RectTransform::Of(*fade);
            const engine::Vec2 start = rt->AnchoredPosition();
            Seconds(0.2);
            EXPECT_EQ(rt->AnchoredPosition(), start) << "it stays on its slot";
        }
        Seconds(1.0);
        // Item 2 is the second find of the level, so it lights the second slot and not the third.
        EXPECT_TRUE(Lit()[calm ? 1 : 0]);
    }
}

// The review's one button names where the ending goes and goes on once, however often pressed.
TEST_F(PlayWithScreensTest, TheReviewsButtonNamesTheWayOnAndGoesOnOnce) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    auto* review = h.manager->missedReviewScreenUI;
    // The same screen is shown twice, so the second pass also proves that the label is set anew
    // and that the button works again after having been used.
    for (auto [reason, label] : {std::pair{quorvane::MissedReviewReason::TimeUp, "Restart"},
                                 std::pair{quorvane::MissedReviewReason::Abandoned, "Continue"}}) {
        int done = 0;
        quorvane::ui::UIManager::ShowMissedReview({.reason = reason}, [&] { ++done; });
        Seconds(0.6);
        ASSERT_TRUE(review->IsOpen());
        EXPECT_EQ(review->goOnText->GetText(), label);
        Tap(*review->goOnBtn);
        // Calls the handler directly, which gets past a button that may no longer take taps. The
        // ending must still go on only once.
        review->PressGoOn();
        Seconds(0.6);
        EXPECT_EQ(done, 1) << label;
        EXPECT_FALSE(review->GetNode().ActiveSelf());
    }
}

TEST_F(PlayWithScreensTest, ZoomLabelsShowTheZoomOnBothViewsOnlyWhenMagnified) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    std::vector<CamZoomInfo*> labels{h.zoomInfoTop, h.zoomInfoBottom};
    auto text = [](CamZoomInfo* label) {
        return label->GetNode().GetBehaviourInChildren<engine::Text>(true)->GetText();
    };
    // Zoom factor → shown, and the text.
    struct Case {
        float zoom;
        bool shown;
        const char* text;
    };
    // The factor is shown as whole percent: 2.4 gives "240%" and 1.255 gives "125%". The last case
    // goes back to 1 after larger values, so the labels must also hide again.
    for (Case c : {Case{1.f, false, ""}, Case{2.4f, true, "240%"}, Case{1.255f, true, "125%"},
                   Case{3.f, true, "300%"}, Case{1.f, false, ""}}) {
        zoom.ZoomTo(c.zoom);
        for (auto* label : labels) {
            EXPECT_EQ(label->GetNode().ActiveSelf(), c.shown) << c.zoom;
            if (c.shown) {
                EXPECT_EQ(text(label), c.text) << c.zoom;
            }
        }
    }
    // Each label stands inside its own view's frame.
    engine::Rect frames[] = {h.gameFrameTop(), h.gameFrameBottom()};
    // Magnified first, so that the labels are on when their places are measured.
    zoom.ZoomTo(2.f);
    for (int i = 0; i < 2; ++i) {
        engine::Rect r =
            engine::RectTransform::Of(labels[static_cast<std::size_t>(i)]->GetNode())->CanvasRect();
        // Takes the label's centre in canvas units and divides it by the canvas size, which gives
        // the 0 to 1 fractions that the frames use.
        engine::Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine::Vec2 viewport{c.x / engine::Canvas::kWidth, c.y / engine::Canvas::kHeight};
        EXPECT_TRUE(frames[i].Contains(viewport)) << i;
    }
}

TEST_F(PlayWithScreensTest, TheStarsScoreFollowsItsNotificationNotTheMoves) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    auto* stars = quorvane::ui::StarsScoreText::Instance();
    ASSERT_EQ(stars, h.stars);
    EXPECT_EQ(stars->starsText->GetText(), "0");
    WorldTap(BottomView(140, 120));  // a find
    WorldTap(BottomView(500, 400));  // a wrong tap
    Seconds(1.0);
    EXPECT_EQ(stars->starsText->GetText(), "0") << "moves do not change the saved score";
    // Raises the notification by hand without touching the score, so the text must come from the
    // value that is sent.
    GlobalGameData::OnStarsScoreChangedEvent().Raise(12);
    EXPECT_EQ(stars->starsText->GetText(), "12");
}

TEST_F(PlayWithScreensTest, TheLessonsGetTheRealHintButtonFromPlay) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    // Asked through the tutorial interface, the controller must return the button built on the
    // screen. Comparing nodes proves that it is the same object and not a second one.
    quorvane::ILevelController_Tutorial& lessons = *play;
    ASSERT_NE(lessons.GetBoosterHintBtn(), nullptr);
    EXPECT_EQ(&lessons.GetBoosterHintBtn()->ButtonNode(), &h.hintButton->GetNode());
}

}  // namespace
