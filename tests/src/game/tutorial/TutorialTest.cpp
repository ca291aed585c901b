// The lessons of the first levels, played through the real play controller on
// a three-difference picture ("Red_Cup", "item_1", "item_2" at picture x 40,
// 140, 240): which lesson a row starts, what the player can and cannot do
// while one runs, and what is left when it ends.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "SceneFixture.h"
#include "engine/render/WorldPointerDispatcher.h"
#include "src/game/HOGamePlayController.h"
#include "src/game/tutorial/TutorialGameUI.h"
#include "src/game/tutorial/TutorialManager.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::TutorialGameUI;

class FixedSceneLoader final : public quorvane::IDLCLoader {
public:
    void DropCachedScene(int) override {}
    std::shared_ptr<const SceneTemplate> scene;
    void CheckNeedLoadSceneLogic(int, std::function<void()> complete) override { complete(); }
    void LoadScene(const LevelDiff&,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override {
        complete(scene);
    }
};

class CountingTimerTutor final : public quorvane::ITimerTutor {
public:
    int started = 0;
    void StartTutorAnim() override { ++started; }
};

// The hint button: a plain node the lesson can lift and put back, and its presses.
class FakeHintButton final : public quorvane::ITutorHintButton {
public:
    engine::Node* node = nullptr;
    engine::Event<> click;
    int shown = 0, hidden = 0;
    engine::Node& ButtonNode() override { return *node; }
    engine::Event<>& OnClick() override { return click; }
    void ShowAnim(std::function<void()> complete) override {
        ++shown;
        if (complete) {
            complete();
        }
    }
    void HideImmediate() override { ++hidden; }
};

// The game screen: completes at once (flights too, unless held) and remembers
// where the last hint pointed.
class RecordingView final : public IGamePlayView {
public:
    HOGameHiddenItem* lastHintBottomCircle = nullptr;
    bool holdFlights = false;
    std::vector<std::function<void()>> heldFlights;
    void SetLevelCaption(const std::string&) override {}
    void InitItemsPanel(int) override {}
    void ResetLevelUI() override {}
    void SetHintButtonEnabled(bool) override {}
    void HideHintButtonAnimated() override {}
    void SetTopControlsInteractable(bool) override {}
    void ShowSuccessMarkers(HOGameHiddenItem&, HOGameHiddenItem*, HOGameHiddenItem*) override {}
    void ShowMissMarkers(bool, engine::ScreenPoint, engine::ScreenPoint) override {}
    void FlyToPanel(HOGameHiddenItem&, float, std::function<void()> arrived) override {
        if (holdFlights) {
            heldFlights.push_back(std::move(arrived));
        } else {
            arrived();
        }
    }
    void ShowItemsFinishAnim(std::function<void()> done) override { done(); }
    void ShowHintMarkers(HOGameHiddenItem* bottomCircle, HOGameHiddenItem*) override {
        lastHintBottomCircle = bottomCircle;
    }
    void HideHintMarkers() override {}
    void AnimatePenalty(int) override {}
    void PlaySound(PlaySoundTypes) override {}
    void Vibrate(int) override {}
};

class TutorialTest : public DataFixture {
protected:
    std::unique_ptr<engine::Runtime> rt;
    engine::Screen screen;
    FakeZoom zoom;
    RecordingView view;
    FixedSceneLoader loader;
    engine::WorldPointerDispatcher dispatcher;
    CountingTimerTutor timerTutor;
    FakeHintButton hintButton;
    test_support::PlayFakes fakes;
    quorvane::TutorialManager* manager = nullptr;
    HOGamePlayController* play = nullptr;
    TutorialGameUI* tutor = nullptr;
    std::vector<FinishResults> results;
    int nextPointer = 1;
    int differences = 3;
    int startLevel = 1;

    // Rows 1..3 with the given extra fields each, tutorials on.
    void Configure(const std::string& rowExtra, const std::string& config = "") {
        WriteConfig(R"({"MaxLoopLevel":3,"Timer":60,"TutorEnabled":1)" + config + "}");
        WriteTable(1, 50, 1, 3, rowExtra);
    }
    void Boot() {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        screen.SetWindowSize(1080, 1920);
        auto* bottom =
            &rt->CreateNode("bottomRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        auto* top = &rt->CreateNode("topRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        loader.scene = SceneTemplate::FromJson(MakeSceneJson(differences)).value();
        play = &rt->CreateNode("play").AddBehaviour<HOGamePlayController>();
        play->Configure({.hogCameraBottom = bottom,
                         .hogCameraTop = top,
                         .zoomController = &zoom,
                         .view = &view,
                         .screen = &screen});
        fakes.AddTo(rt->CreateNode("collaborators"));
        manager = &rt->CreateNode("tutorialManager").AddBehaviour<quorvane::TutorialManager>();
        auto deps = fakes.Deps(&loader);
        deps.tutorManager = manager;
        play->SetupDI(deps);
        hintButton.node = &rt->CreateNode("hintHome").AddChild("hint");
        tutor = &rt->CreateNode("tutorial").AddBehaviour<TutorialGameUI>();
        tutor->boosterBtnHint = &hintButton;
        tutor->SetupDI(play);
        manager->SetupDI(tutor, &timerTutor);
        InitGame();
        GlobalGameData::SetLevel(startLevel);
        StartLevel();
    }
    void StartLevel() {
        bool ready = false;
        play->Init(false, [&](engine::Result<void> r) { ready = r.has_value(); });
        Frames(2);
        ASSERT_TRUE(ready);
        play->StartGame([this](FinishResults r) { results.push_back(r); });
    }
    void TearDown() override {
        rt.reset();
        DataFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60.0);
            rt->Step(1.f / 60.f);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    void Tap(engine::Vec2 p) {
        int id = nextPointer++;
        dispatcher.Dispatch(*rt, {id, engine::PointerPhase::Down, {p}, false});
        dispatcher.Dispatch(*rt, {id, engine::PointerPhase::Up, {p}, false});
    }
    void TapItem(int i) { Tap(BottomView(40.f + 100.f * static_cast<float>(i), 120.f)); }
    void Miss() { Tap(BottomView(500, 400)); }
    bool Found(int i) const {
        return play->HogManager()->HiddenItems()[static_cast<std::size_t>(i)]->IsFounded();
    }
    int StoredInt(const char* key) const { return DataContext::Current().GetInt(key, -1); }
};

TEST_F(TutorialTest, FirstLevelLessonLeadsToTheFirstItemThenTheSecond) {
    Configure(R"(,"tutorItem0":"item_1","tutorItem1":"item_2")");
    Boot();
    // Spotlights and tapping hands on item_1 in both views; the countdown holds.
    EXPECT_TRUE(tutor->Level1Running());
    EXPECT_TRUE(GlobalGameData::Pause);
    EXPECT_EQ(tutor->LivePictureSpotlights(), 2);
    EXPECT_EQ(tutor->LiveTapHands(), 2);
    EXPECT_TRUE(zoom.locked);
    EXPECT_EQ(hintButton.hidden, 1);
    const int timeAtStart = GlobalGameData::Timer();

    // Only item_1 can be found; other taps do nothing at all.
    TapItem(0);
    Miss();
    Frames(2);
    EXPECT_FALSE(Found(0));
    EXPECT_EQ(play->MissClickCount(), 0);
    TapItem(1);
    EXPECT_TRUE(Found(1));
    Seconds(0.5);  // spotlights open, then go with the hands
    EXPECT_EQ(tutor->LivePictureSpotlights(), 0);
    EXPECT_EQ(tutor->LiveTapHands(), 0);
    EXPECT_FALSE(zoom.locked);
    EXPECT_TRUE(play->TutorLockItem().empty());

    // After the zoom-out and a second: the zoom gesture on item_2.
    Seconds(1.1);
    EXPECT_EQ(tutor->LiveGestureHands(), 2);
    EXPECT_TRUE(play->CanInput());
    play->OnTutorStartZoomEvent.Raise();  // the player starts to zoom
    Frames(2);
    EXPECT_EQ(tutor->LiveGestureHands(), 0);
    EXPECT_EQ(tutor->LiveTapHands(), 2);  // now tapping hands on item_2
    TapItem(2);
    Frames(3);
    EXPECT_FALSE(tutor->Level1Running());
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_TRUE(play->CanInput());
    EXPECT_EQ(tutor->LiveTapHands(), 0);
    EXPECT_EQ(hintButton.shown, 1);
    EXPECT_EQ(StoredInt(TutorialGameUI::kLevel1ShowedKey), 1);
    // The countdown held: at most the second that was running when the lesson began.
    EXPECT_GE(GlobalGameData::Timer(), timeAtStart - 1);

    // Done once: the next start of a row asking for it shows nothing.
    TapItem(0);
    Seconds(1.0);
    ASSERT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
    GlobalGameData::SetLevel(1);
    StartLevel();
    EXPECT_FALSE(tutor->Level1Running());
    EXPECT_FALSE(GlobalGameData::Pause);
}

TEST_F(TutorialTest, FindingTheSecondItemBeforeZoomingSkipsItsTappingHands) {
    Configure(R"(,"tutorItem0":"item_1","tutorItem1":"item_2")");
    Boot();
    TapItem(1);
    Seconds(1.7);
    ASSERT_EQ(tutor->LiveGestureHands(), 2);
    TapItem(2);
    Frames(3);
    EXPECT_EQ(tutor->LiveTapHands(), 0);
    EXPECT_FALSE(tutor->Level1Running());
    EXPECT_FALSE(GlobalGameData::Pause);
}

// Which lessons a row starts: (row fields, loop, lesson 1, timer highlight, hint lesson).
struct RowCase {
    const char* name;
    const char* row;
    int level;
    bool level1, timer, hint;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialRows : public TutorialTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TutorialRows, RowDecidesTheLessons) {
    const RowCase& c = GetParam();
    Configure(c.row);
    startLevel = c.level;
    Boot();
    EXPECT_EQ(tutor->Level1Running(), c.level1);
    EXPECT_EQ(timerTutor.started > 0, c.timer);
    EXPECT_EQ(tutor->HintRunning(), c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TutorialRows,
    ::testing::Values(
        RowCase{"first", R"(,"tutorItem0":"item_1")", 1, true, false, false},
        RowCase{"timer", R"(,"tutortimer":1)", 1, false, true, false},
        RowCase{"hint", R"(,"tutorhint":1,"tutorhintitem":"item_2")", 1, false, false, true},
        // The timer highlight wins over the hint lesson on one row.
        RowCase{"timer_and_hint", R"(,"tutortimer":1,"tutorhint":1)", 1, false, true, false},
        // Level 4 is row 1 of the second loop: no lessons there.
        RowCase{"second_loop", R"(,"tutorItem0":"item_1","tutortimer":1)", 4, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, HintLessonGivesOneHintThatGoesToTheNamedItem) {
    Configure(R"(,"tutorhint":1,"tutorhintitem":"item_2")");
    Boot();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    EXPECT_TRUE(GlobalGameData::Pause);
    EXPECT_EQ(StoredInt(TutorialGameUI::kHintShowedKey), 1);
    Seconds(0.5);
    ASSERT_TRUE(tutor->WaitsForHintPress());
    // The press ends the lesson; it reaches play while paused, so no hint is spent yet.
    hintButton.click.Raise();
    play->onHintClick();
    Seconds(0.5);
    EXPECT_FALSE(tutor->HintRunning());
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    EXPECT_EQ(StoredInt(TutorialGameUI::kHintActivatedKey), 1);
    EXPECT_EQ(hintButton.node->Parent()->Name(), "hintHome");  // put back where it was
    play->onHintClick();
    Frames(2);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    ASSERT_NE(view.lastHintBottomCircle, nullptr);
    EXPECT_EQ(view.lastHintBottomCircle->itemName, "item_2");

    // Once per installation: no second free hint.
    GlobalGameData::SetLevel(1);
    StartLevel();
    EXPECT_FALSE(tutor->HintRunning());
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
}

TEST_F(TutorialTest, ARowWithBothLessonsStartsTheHintLessonAfterTheFirst) {
    Configure(
        R"(,"tutorItem0":"item_1","tutorItem1":"item_2","tutorhint":1,"tutorhintitem":"Red_Cup")");
    Boot();
    EXPECT_TRUE(tutor->Level1Running());
    EXPECT_FALSE(tutor->HintRunning());
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    TapItem(1);
    Seconds(1.7);
    TapItem(2);
    Frames(3);
    EXPECT_FALSE(tutor->Level1Running());
    EXPECT_TRUE(tutor->HintRunning());
    EXPECT_TRUE(GlobalGameData::Pause);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
}

TEST_F(TutorialTest, ALessonOnTheLastDifferenceGivesNothingBackToTheFinishedLevel) {
    differences = 1;
    WriteConfig(R"({"MaxLoopLevel":3,"Timer":60,"TutorEnabled":1,"MaxItemsCount":1})");
    WriteTable(1, 50, 1, 3, R"(,"objects":1,"tutorItem0":"Red_Cup","tutorItem1":"Red_Cup")");
    Boot();
    view.holdFlights = true;  // a slow flight: the lesson's later steps come due meanwhile
    TapItem(0);
    ASSERT_TRUE(play->LastItemFound());
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        ASSERT_FALSE(play->CanInput()) << "frame " << i;
        ASSERT_EQ(hintButton.shown, 0) << "frame " << i;
    }
    ASSERT_EQ(view.heldFlights.size(), 1u);
    view.heldFlights.front()();
    Seconds(1.0);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
}

TEST_F(TutorialTest, EndingMidLessonLeavesNothingBehindAndTheNextLevelWinnable) {
    Configure(R"(,"tutorItem0":"item_1","tutorItem1":"item_2")");
    Boot();
    ASSERT_TRUE(tutor->Level1Running());
    manager->EndTutor();  // the level ends or restarts mid-lesson
    Frames(1);
    EXPECT_FALSE(tutor->Level1Running());
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_TRUE(play->CanInput());
    EXPECT_EQ(tutor->LivePictureSpotlights(), 0);
    EXPECT_EQ(tutor->LiveTapHands(), 0);
    EXPECT_FALSE(zoom.locked);
    EXPECT_TRUE(play->TutorLockItem().empty());
    // Not stored as done, so the lesson comes back; and every item can be found meanwhile.
    EXPECT_NE(StoredInt(TutorialGameUI::kLevel1ShowedKey), 1);
    TapItem(0);
    EXPECT_TRUE(Found(0));
}

}  // namespace
