/*
 * Drives tweens in steps of 0.1 s and compares the animated value with hand-worked numbers. A
 * tween reads and writes its target through a getter and a setter that point into the test, and
 * the manager advances it as the runtime steps. The first frame applies the start value without
 * using up time, so n + 1 frames play n tenths of a second.
 */
#include "engine/core/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace {

constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    float value = 0.f;
    std::vector<std::string> log;
    engine::Runtime rt{engine::RuntimeDef{.targetFrameRate = 10}};

    std::shared_ptr<engine::Tweener<float>> Value(float end, float duration) {
        return rt.Tweens().To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                                     duration);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Step(kFrame);
        }
    }
};

TEST_F(TweenTest, LinearTweenHitsItsValuesAndCompletesOnce) {
    int completed = 0;
    auto t = Value(10.f, 1.f);
    t->SetEase(engine::Ease::Linear).OnComplete([&] { ++completed; });
    Frames(1);  // the creation frame applies the start
    EXPECT_FLOAT_EQ(value, 0.f);
    Frames(5);
    EXPECT_NEAR(value, 5.f, 1e-4);
    Frames(5);
    EXPECT_NEAR(value, 10.f, 1e-3);
    // Extra frames past the end show that completion does not fire again.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
    value = 3.f;
    auto t = Value(5.f, 1.f);
    t->SetDelay(0.5f).SetEase(engine::Ease::Linear);
    value = 4.f;  // the start is read when the delay ends, not at creation
    Frames(6);
    EXPECT_FLOAT_EQ(value, 4.f);
    Frames(5);
    // Halfway from 4 to 5. A start read at creation would give 4 here, halfway from 3 to 5.
    EXPECT_NEAR(value, 4.5f, 1e-4);
}

TEST_F(TweenTest, YoyoAndRestartLoops) {
    struct Case {
        engine::LoopType type;
        int loops;
        int frames;
        float expected;
    };
    // The leading 1 is the creation frame, the rest are tenths of a second. Incremental starts its
    // second round at 10, so 1.5 s gives 10 + 5 = 15. The rows with 30 and 40 frames run past
    // their last loop and check the resting value.
    const std::vector<Case> cases = {
        {engine::LoopType::Yoyo, 2, 1 + 15, 5.f},     // halfway back
        {engine::LoopType::Yoyo, 2, 1 + 30, 0.f},     // an even yoyo ends where it began
        {engine::LoopType::Restart, 3, 1 + 25, 5.f},  // halfway through the third round
        {engine::LoopType::Restart, 3, 1 + 40, 10.f},
        {engine::LoopType::Incremental, 2, 1 + 15, 15.f},
    };
    for (const auto& c : cases) {
        value = 0.f;
        auto t = Value(10.f, 1.f);
        t->SetEase(engine::Ease::Linear).SetLoops(c.loops, c.type);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-3) << static_cast<int>(c.type) << " " << c.frames;
        // A row may stop mid-tween, as the 15-frame ones do; left alive, that tween would go on
        // writing value during the next row.
        t->Kill();
    }
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    int completed = 0;
    auto a = Value(10.f, 1.f);
    a->OnComplete([&] { ++completed; });
    Frames(3);
    float mid = value;
    a->Kill();
    Frames(3);
    EXPECT_FLOAT_EQ(value, mid);
    EXPECT_EQ(completed, 0);
    auto b = Value(20.f, 1.f);
    b->OnComplete([&] { ++completed; });
    Frames(2);
    // Passing true jumps to the end value and fires completion, while the plain Kill above left
    // the value where it was.
    b->Kill(true);
    EXPECT_FLOAT_EQ(value, 20.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsPaused) {
    float other = 0.f;
    auto scaled = Value(10.f, 1.f);
    scaled->SetEase(engine::Ease::Linear);
    rt.Tweens()
        .To<float>([&] { return other; }, [&](float v) { other = v; }, 10.f, 1.f)
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    rt.GetTime().SetTimeScale(0.f);
    Frames(6);
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_NEAR(other, 5.f, 1e-4);
}

TEST_F(TweenTest, SequencePlacesItemsAndFiresCallbacksInOrder) {
    float a = 0.f, b = 0.f, c = 0.f;
    // target is a reference, so the inner lambdas refer to the caller's variable and stay valid
    // after make returns.
    auto make = [&](float& target, float end, float d) {
        auto t =
            rt.Tweens().To<float>([&] { return target; }, [&](float v) { target = v; }, end, d);
        t->SetEase(engine::Ease::Linear);
        return t;
    };
    // Timeline in seconds: begin at 0, a from 0 to 1, b beside it from 0 to 0.5, a gap until 1.5,
    // mid, then c from 1.5 to 2.5 and done. Insert takes an absolute time, so value moves from 0.2
    // to 0.3.
    auto seq = rt.Tweens().CreateSequence();
    seq->AppendCallback([&] { log.push_back("begin"); })
        .Append(make(a, 1.f, 1.f))
        .Join(make(b, 1.f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("mid"); })
        .Append(make(c, 1.f, 1.f))
        .Insert(0.2f, make(value, 2.f, 0.1f))
        .OnComplete([&] { log.push_back("done"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(5);  // t = 0.5
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 1.f, 1e-4);
    EXPECT_NEAR(value, 2.f, 1e-4);
    Frames(11);  // t = 1.6: interval over, callback fired, c under way
    EXPECT_EQ(log.back(), "mid");
    EXPECT_NEAR(c, 0.1f, 1e-3);
    Frames(10);
    EXPECT_NEAR(c, 1.f, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "mid", "done"}));
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsNode) {
    auto& node = rt.CreateNode("mover");
    int killed = 0;
    auto t = rt.Tweens().To<engine::Vec3>([&] { return node.LocalPosition(); },
                                          [&](engine::Vec3 p) { node.SetLocalPosition(p); },
                                          engine::Vec3{10.f, 0.f}, 1.f);
    // The getter and setter use node by reference, so the tween has to be dead once the node is
    // gone.
    t->SetLink(node).OnKill([&] { ++killed; });
    Frames(2);
    node.Destroy();
    Frames(2);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensMidPass) {
    auto first = Value(1.f, 0.2f);
    float other = 0.f;
    std::shared_ptr<engine::Tweener<float>> second;
    // Runs while the manager is going through its tweens, so KillAll and the new tween must not
    // upset that pass. Six frames leave room for both 0.2 s tweens in turn.
    first->OnComplete([&] {
        rt.Tweens().KillAll();
        second =
            rt.Tweens().To<float>([&] { return other; }, [&](float v) { other = v; }, 4.f, 0.2f);
    });
    Frames(6);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(other, 4.f);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndBackOvershoots) {
    // Walks the enumerators by number, so an ease placed after InOutBounce would not be covered.
    for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
        auto ease = static_cast<engine::Ease>(e);
        EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0.f), 0.f) << e;
        EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1.f), 1.f) << e;
        float mid = engine::Evaluate(ease, 0.5f);
        EXPECT_GT(mid, -0.5f) << e;
        EXPECT_LT(mid, 1.5f) << e;
    }
    // 0.5 squared is 0.25, and OutQuad mirrors it: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(engine::Evaluate(engine::Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(engine::Evaluate(engine::Ease::InBack, 0.2f), 0.f);
}

}  // namespace
