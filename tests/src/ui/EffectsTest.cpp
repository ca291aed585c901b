// The flights to the item panel and the hint markers, as the game screen builds
// them: where and when a flight lands, and how a marker grows, breathes and turns.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/game/HintParticlesEmmiter.h"
#include "src/game/ShotParticleEmmiter.h"
#include "src/ui/BombContainer.h"
#include "src/ui/GameScreenView.h"

namespace {

using engine::Vec2;
using quorvane::game::HintParticles;
using quorvane::game::ShotParticle;

class EffectsTest : public UiFixture {
protected:
    quorvane::ui::UiRootHandles h;

    void SetUp() override {
        UiFixture::SetUp();
        h = BuildUi();
    }
    // Gives the last flight found below the overlay, or null when there is none, which is also how
    // a test sees that a flight has been removed.
    ShotParticle* LastFlight() const {
        std::vector<ShotParticle*> flights;
        h.view->overlay->GetBehavioursInChildren(flights, true);
        return flights.empty() ? nullptr : flights.back();
    }
};

TEST_F(EffectsTest, AFlightFadesInThenEveryPartLandsOnTheEndAndCallsBackOnce) {
    auto* shots = h.view->shotParticleEmmiter;
    ASSERT_NE(shots, nullptr);
    const Vec2 start{200.f, 900.f}, end{700.f, 180.f};
    int calls = 0;
    std::vector<Vec2> landed;
    int stillShown = 0;
    // Positions are recorded inside the callback because the flight is removed soon afterwards.
    // LastFlight is dereferenced there, so the flight must still exist when it reports its
    // landing.
    shots->ShotParticle(2.f, start, end, [&] {
        ++calls;
        for (auto* part : LastFlight()->particles) {
            landed.push_back(part->CanvasRect().Center());
            stillShown += part->GetNode().ActiveSelf() ? 1 : 0;
        }
    });
    ShotParticle* flight = LastFlight();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->GetNode().LocalScale().x, 2.f) << "scaled by the view's zoom";
    Run(0.1f);
    EXPECT_GT(flight->mCG->Alpha(), 0.f);
    EXPECT_LT(flight->mCG->Alpha(), 1.f) << "fading in";
    Vec2 glow = flight->particles.back()->CanvasRect().Center();
    EXPECT_NEAR(glow.x, start.x, 0.5f);
    EXPECT_NEAR(glow.y, start.y, 0.5f) << "still at the start while it fades in";
    // Brings the time to 0.7 s, just short of the landing; the next Run takes it to 0.9 s, past
    // it.
    Run(0.6f);
    EXPECT_EQ(calls, 0) << "the flight takes 0.76 s";
    Run(0.2f);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(landed.size(), flight->particles.size());
    for (Vec2 p : landed) {
        EXPECT_NEAR(p.x, end.x, 0.5f);
        EXPECT_NEAR(p.y, end.y, 0.5f);
    }
    EXPECT_EQ(stillShown, 0) << "each part hides as it arrives";
    // Runs on to 1.4 s, so a second callback or a flight left behind would show.
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shots->LiveFlights(), 0);
    EXPECT_EQ(LastFlight(), nullptr) << "the flight is gone";
}

TEST_F(EffectsTest, QuickFlightsFlyApartAndACancelledOneNeverCallsBack) {
    auto* shots = h.view->shotParticleEmmiter;
    std::vector<char> order;
    shots->ShotParticle(1.f, {100.f, 1000.f}, {500.f, 200.f}, [&] { order.push_back('a'); });
    // The second flight starts 0.1 s after the first and must land after it, with neither
    // replacing the other.
    Run(0.1f);
    shots->ShotParticle(3.f, {900.f, 1200.f}, {600.f, 200.f}, [&] { order.push_back('b'); });
    EXPECT_EQ(shots->LiveFlights(), 2);
    Run(1.f);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));

    shots->ShotParticle(1.f, {100.f, 1000.f}, {500.f, 200.f}, [&] { order.push_back('c'); });
    // 0.4 s is about halfway through the flight, so Clear meets one that is still moving.
    Run(0.4f);
    shots->Clear();
    Run(1.f);
    EXPECT_EQ(order.size(), 2u) << "a level that ended takes its flights without an answer";
    EXPECT_EQ(shots->LiveFlights(), 0);
}

TEST_F(EffectsTest, AHintMarkerGrowsInThenBreathesAndTurns) {
    engine::Node& view = runtime.CreateNode("view");
    h.view->hintParticlesEmmiter->ShowHint(view, {300.f, 200.f, 7.f});
    auto* marker = view.GetBehaviourInChildren<HintParticles>();
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->GetNode().WorldPosition().x, 300.f, 1e-3);
    // The hint was asked for at z = 7, but the marker takes only x and y from that position and
    // stays at depth 0 within its parent.
    EXPECT_NEAR(marker->GetNode().LocalPosition().z, 0.f, 1e-6);
    ASSERT_NE(marker->bigCircleTr, nullptr);
    ASSERT_GE(marker->particles.size(), 2u);
    const float part0 = marker->particles[0]->LocalRotation();
    const float part1 = marker->particles[1]->LocalRotation();
    Run(1.f / 60.f);
    EXPECT_NEAR(marker->bigCircleTr->LocalScale().x, 0.f, 0.03f);
    // Seconds after the start → ring scale: grow, settle, then breathe.
    struct Case {
        float at, scale;
    };
    // One frame has already run, so the clock starts there; from 0, every sample would be taken a
    // frame late.
    float now = 1.f / 60.f;
    // The ring reaches 1.3 by 0.8 s and then swings between 1.1 and 1.3, changing over every 0.7
    // s.
    for (Case c : {Case{0.8f, 1.3f}, Case{1.5f, 1.1f}, Case{2.2f, 1.3f}, Case{2.9f, 1.1f},
                   Case{3.6f, 1.3f}}) {
        Run(c.at - now);
        now = c.at;
        EXPECT_NEAR(marker->bigCircleTr->LocalScale().x, c.scale, 0.04f) << c.at;
    }
    // 3.6 s: the ring a 3.6/5 turn backwards, the parts 1.8 turns, the first the other way.
    auto turned = [](float from, float to) {
        // fmod keeps the sign of its first argument, so a negative rest is moved up into 0 to 360:
        // from 350 to 10 gives -340, which becomes 20.
        float d = std::fmod(to - from, 360.f);
        return d < 0.f ? d + 360.f : d;
    };
    // 3.6/5 of a turn is 259.2 degrees, taken off 360 because the ring turns backwards.
    EXPECT_NEAR(turned(0.f, marker->bigCircleTr->LocalRotation()), 360.f - 259.2f, 4.f);
    // 1.8 turns are 648 degrees, which leaves 288 after one full turn; the first part turns the
    // other way and ends at 360 - 288 = 72. The parts turn 180 degrees a second, 3 per frame, so 7
    // allows for about two frames.
    EXPECT_NEAR(turned(part1, marker->particles[1]->LocalRotation()), 288.f, 7.f);
    EXPECT_NEAR(turned(part0, marker->particles[0]->LocalRotation()), 72.f, 7.f);

    marker->GetNode().SetActive(false);
    EXPECT_FALSE(marker->Animating()) << "disabling stops it";
    const float frozen = marker->bigCircleTr->LocalRotation();
    Run(0.5f);
    EXPECT_EQ(marker->bigCircleTr->LocalRotation(), frozen);
    marker->GetNode().SetActive(true);
    Run(1.f / 60.f);
    EXPECT_NEAR(marker->bigCircleTr->LocalScale().x, 0.f, 0.03f) << "grows in again";
}

TEST_F(EffectsTest, MarkersGoWithHideHintOrWithTheirScene) {
    auto* hints = h.view->hintParticlesEmmiter;
    engine::Node& top = runtime.CreateNode("top");
    engine::Node& bottom = runtime.CreateNode("bottom");
    hints->ShowHint(bottom, {100.f, 100.f, 0.f});
    hints->ShowHint(top, {100.f, 900.f, 0.f});
    EXPECT_EQ(hints->LiveHints(), 2);
    hints->HideHint();
    // The counts are read after a short run, which gives the removal time to take effect.
    Run(0.1f);
    EXPECT_EQ(hints->LiveHints(), 0);
    EXPECT_EQ(bottom.ChildCount() + top.ChildCount(), 0u);

    hints->ShowHint(bottom, {100.f, 100.f, 0.f});
    // The marker goes with its parent here, not through HideHint, so the emitter has to notice the
    // loss by itself and must not touch the dead marker later.
    bottom.Destroy();
    Run(0.1f);
    EXPECT_EQ(hints->LiveHints(), 0) << "a destroyed scene took its marker";
    hints->HideHint();  // nothing left to touch
    hints->ShowHint(top, {100.f, 900.f, 0.f});
    EXPECT_EQ(hints->LiveHints(), 1);
}

TEST_F(EffectsTest, TheBombPulsesTwiceThenRestsWhileEnabled) {
    auto* bomb = h.bomb;
    ASSERT_NE(bomb, nullptr);
    engine::Node& node = bomb->GetNode();
    // Switching off and on restarts the pulse, so the times below count from a known zero however
    // long the bomb was already enabled.
    node.SetActive(false);
    node.SetActive(true);
    ASSERT_TRUE(bomb->Pulsing());
    engine::Node& icon = *bomb->mTr;
    // Seconds since enabled → scale.
    struct Case {
        float at, scale;
    };
    float now = 0.f;
    // One cycle lasts 5 s: peaks at 0.25 and 0.75, rest from 1 to 5. The peak at 5.25 shows that
    // it starts over.
    for (Case c : {Case{0.25f, 1.4f}, Case{0.5f, 1.f}, Case{0.75f, 1.4f}, Case{1.f, 1.f},
                   Case{3.f, 1.f}, Case{4.9f, 1.f}, Case{5.25f, 1.4f}, Case{5.5f, 1.f}}) {
        Run(c.at - now);
        now = c.at;
        EXPECT_NEAR(icon.LocalScale().x, c.scale, 0.07f) << c.at;  // a frame late at most
    }
    // Moves to 5.6 s, inside the second pulse of the second cycle, so the icon is away from rest
    // when it is disabled and its scale has to be put back to 1.
    Run(0.1f);
    node.SetActive(false);
    EXPECT_FALSE(bomb->Pulsing());
    EXPECT_EQ(icon.LocalScale().x, 1.f) << "stopped at rest";
    Run(0.3f);
    EXPECT_EQ(icon.LocalScale().x, 1.f);
    node.SetActive(true);
    EXPECT_TRUE(bomb->Pulsing());
}

}  // namespace
