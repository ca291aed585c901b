// The presentation stack as the program builds it, headless: display, input,
// world pointers and rendering in one runtime.

#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPointerSystem.h"

using namespace engine;

namespace {

// Counts the clicks that reach its node. It sits beside the collider on the box, so a tap that
// hits the box ends up here.
class Clicks : public Behaviour, public IPointerHandler {
public:
    void OnPointerClick(const PointerEventData&) override { ++count; }
    int count = 0;
};

TEST(Display, HeadlessRuntimeDrawsOnlyWhenSomethingHappens) {
    Screen screen;
    auto display = Display::Open({.headless = true, .width = 300, .height = 400}, screen);
    ASSERT_TRUE(display) << display.error().message;
    EXPECT_TRUE((*display)->Headless());
    EXPECT_EQ((*display)->GetRenderer().OutputWidth(), 300);
    // 300×400 is wider than 9:16, so the area is 225×400 in the middle.
    EXPECT_FLOAT_EQ(screen.Area().width, 225.f);
    EXPECT_FLOAT_EQ(screen.Area().x, 37.5f);

    Runtime runtime(RuntimeDef{.headless = true});
    InputSystem input(screen);
    WorldPointerSystem world(input.GetInput());
    RenderSystem render((*display)->GetRenderer(), screen);
    runtime.AddSystem(input);
    runtime.AddSystem(world);
    runtime.AddSystem(render);

    Node& cam = runtime.CreateNode("Camera");
    cam.AddBehaviour<Camera>(screen).SetOrthographicSize(10.f);
    Node& box = runtime.CreateNode("Box");
    box.AddBehaviour<BoxCollider>(Vec2{4.f, 4.f});
    auto& clicks = box.AddBehaviour<Clicks>();
    auto script = std::make_shared<ScriptedInput>();
    // Screen points are counted from the area's corner, so the area's x of 37.5 is not added. The
    // result, (112.5, 200), is the middle of the camera's view, where the box lies.
    const ScreenPoint centre{{screen.Area().width / 2.f, screen.Area().height / 2.f}};
    // The tap must come after the first run's 20 frames, since the draw count taken between the
    // two runs is expected to hold the first frame only.
    script->Tap(0.5, centre);
    input.SetScript(script);

    runtime.Run({.maxFrames = 20});
    const auto drawnBeforeTap = render.FramesDrawn();
    EXPECT_EQ(drawnBeforeTap, 1u);  // the first frame only
    runtime.Run({.maxFrames = 30});
    EXPECT_EQ(clicks.count, 1);
    EXPECT_GT(render.FramesDrawn(), drawnBeforeTap);  // the touch redrew
    // A tap may cost a few frames, but the bound of ten catches a render system that keeps drawing
    // once it has been woken.
    EXPECT_LT(render.FramesDrawn(), drawnBeforeTap + 10);
}

}  // namespace
