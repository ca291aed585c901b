/*
 * Steps a headless UI world frame by frame and checks how tweens on its widgets end: replaced by a
 * newer one, stopped with their widget, or run to completion in a sequence. Each test builds its
 * own UiWorld, whose Frames call steps the runtime by 1/60 s, so frame counts below convert to
 * seconds.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace {

using namespace engine;

TEST(UiTweens, ANewFadeReplacesTheRunningOneAndPausedTimeStillRuns) {
    uitest::UiWorld w;
    w.runtime.GetTime().SetTimeScale(0.f);  // a popup over a paused game still animates
    auto& group =
        w.Box(*w.canvasNode, "Popup", {0, 0, 100, 100}).GetNode().AddBehaviour<CanvasGroup>();
    auto first = group.FadeTo(0.f, 1.f);
    // Six frames are 0.1 s of a 1 s fade, enough to leave 1 but far from done.
    w.Frames(6);
    EXPECT_LT(group.Alpha(), 1.f);
    auto second = group.FadeTo(0.5f, 0.1f);
    EXPECT_FALSE(first->IsActive());
    // Ten frames are about 0.17 s, past the 0.1 s fade.
    w.Frames(10);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(second->IsActive());
}

TEST(UiTweens, DisablingOrDestroyingAWidgetStopsItsTween) {
    uitest::UiWorld w;
    auto& rt = w.Box(*w.canvasNode, "Slot", {0, 0, 100, 100});
    auto& text = rt.GetNode().AddBehaviour<Text>();
    auto move = rt.TweenAnchoredPosition({0, 300}, 1.f);
    auto fade = text.TweenAlpha(0.f, 1.f);
    w.Frames(3);
    rt.GetNode().SetActive(false);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    const Vec2 stopped = rt.AnchoredPosition();
    w.Frames(5);
    EXPECT_EQ(rt.AnchoredPosition(), stopped);

    rt.GetNode().SetActive(true);
    auto scale = rt.TweenScale({2, 2}, 1.f);
    rt.GetNode().Destroy();
    w.Frames(2);
    EXPECT_FALSE(scale->IsActive());
}

TEST(UiTweens, PopupSequenceScalesAboutThePivotAndFadesTheDimmer) {
    uitest::UiWorld w;
    auto& window = w.Box(*w.canvasNode, "Window", {0, 0, 400, 200});
    window.SetPivot({0.5f, 0.5f});
    window.SetAnchoredPosition({540, 960});
    auto& dimmer = w.ImageBox(*w.canvasNode, "Dim", {0, 0, 1080, 1920});
    dimmer.SetAlpha(0.f);
    window.GetNode().SetLocalScale({0, 0});
    auto seq = w.runtime.Tweens().CreateSequence();
    seq->Append(UiTweens::Alpha(dimmer, 0.68f, 0.5f));
    seq->Join(UiTweens::Scale(window.GetNode(), {1, 1}, 0.4f));
    seq->SetUpdate(true);
    bool done = false;
    seq->OnComplete([&] { done = true; });
    // 12 frames are 0.2 s, half of the 0.4 s scale, so the window is caught mid-growth.
    w.Frames(12);
    Rect mid = window.CanvasRect();
    EXPECT_NEAR(mid.Center().x, 540.f, 1e-3f);  // grows from its centre
    EXPECT_NEAR(mid.Center().y, 960.f, 1e-3f);
    w.Frames(30);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(dimmer.Alpha(), 0.68f);
    // At full scale the corner is the centre less half the size: 540 - 200 = 340 and 960 - 100 =
    // 860.
    EXPECT_EQ(window.CanvasRect(), (Rect{340, 860, 400, 200}));
}

}  // namespace
