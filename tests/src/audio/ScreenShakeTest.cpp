/*
 * Shakes a camera rig and checks that the view ends up where it belongs. The setup places the rig,
 * registers it with its camera as a target and runs one frame; each test then starts a shake and
 * steps on by single frames. The rig's position is the shared state: the shake adds its offset to
 * it, and other code may move it at the same time.
 */
#include "src/audio/ScreenShake.h"
#include "tests/support/ProcessStateFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace {

using quorvane::audio::ScreenShake;

class ScreenShakeTest : public test_support::ProcessStateFixture {
protected:
    engine::Screen screen;
    engine::Runtime rt;
    engine::Node* rig = nullptr;
    engine::Camera* cam = nullptr;
    ScreenShake* shake = nullptr;

    void SetUp() override {
        ProcessStateFixture::SetUp();
        rig = &rt.CreateNode("Rig");
        // Away from the origin, so that returning to the start cannot be mistaken for being set to
        // zero.
        rig->SetLocalPosition({3.f, 4.f, 0.f});
        auto& camNode = rig->AddChild("Camera");
        cam = &camNode.AddBehaviour<engine::Camera>(screen);
        // With a half-height of 10 and a strength of 0.01 the offset is 0.1, so the rig stands at
        // 2.9 or 3.1.
        cam->SetOrthographicSize(10.f);
        shake = &rt.CreateNode("Shake").AddBehaviour<ScreenShake>(0.01f);
        shake->AddTarget(*rig, *cam);
        rt.Step(1.f / 60.f);
    }
    void Frame() { rt.Step(1.f / 60.f); }
};

TEST_F(ScreenShakeTest, ShakesForItsLengthThenSettlesWhereItWas) {
    shake->Shake(40);  // about two and a half frames
    Frame();
    const float firstX = rig->LocalPosition().x;
    EXPECT_NE(firstX, 3.f);
    EXPECT_NEAR(std::abs(firstX - 3.f), 0.1f, 1e-4);  // 1% of the half-height
    Frame();
    EXPECT_NE(rig->LocalPosition().x, firstX);  // the other side
    // Six frames have run after this, well past the 40 ms, so the shake is over.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_FALSE(shake->Shaking());
    EXPECT_FLOAT_EQ(rig->LocalPosition().x, 3.f);
    EXPECT_FLOAT_EQ(rig->LocalPosition().y, 4.f);
}

// The shake has to take back its own offset instead of restoring a remembered position: 3 plus the
// pan of 1 ends at 4, not at 3.
TEST_F(ScreenShakeTest, MovesMadeMeanwhileByOthersAreKept) {
    shake->Shake(40);
    Frame();
    rig->SetLocalPosition(rig->LocalPosition() + engine::Vec3{1.f, 0.f, 0.f});  // a pan
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(rig->LocalPosition().x, 4.f);
    EXPECT_FLOAT_EQ(rig->LocalPosition().y, 4.f);
}

TEST_F(ScreenShakeTest, DisabledMidShakePutsTheViewBack) {
    shake->Shake(500);
    Frame();
    shake->SetEnabled(false);
    // Checked without another frame: a disabled behaviour is no longer updated, so the offset has
    // to be removed by the disabling itself.
    EXPECT_FLOAT_EQ(rig->LocalPosition().x, 3.f);
}

// The rig disappears while it is displaced; the shake still has to run out its time without
// touching it.
TEST_F(ScreenShakeTest, GoneTargetIsSkipped) {
    shake->Shake(40);
    Frame();
    rig->Destroy();
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FALSE(shake->Shaking());
}

}  // namespace
