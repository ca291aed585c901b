// The UI in a headless runtime with the real input path and renderer: scripted
// taps reach a button through InputSystem, the UI consumes what it takes before
// the world sees it, and the canvas draws images and text into the frame.

#include <gtest/gtest.h>

#include <cstring>

#include "UiTestKit.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldPointerSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

struct Pixel {
    Uint8 r, g, b, a;
};

Pixel At(SDL_Surface& s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
    Pixel p{};
    SDL_GetRGBA(v, s.format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

TEST(UiRuntime, ScriptedTapClicksAndTheCanvasDraws) {
    Screen screen;
    auto display = Display::Open({.headless = true, .width = 540, .height = 960}, screen);
    ASSERT_TRUE(display) << display.error().message;
    Runtime runtime(RuntimeDef{.headless = true});
    InputSystem input(screen);
    UiSystem ui(screen, &input.GetInput(), {.fontsDir = uitest::kSystemFonts});
    WorldPointerSystem world(input.GetInput());
    RenderSystem render((*display)->GetRenderer(), screen);
    render.AddOverlay(ui);
    runtime.AddSystem(input);
    runtime.AddSystem(ui);
    runtime.AddSystem(world);
    runtime.AddSystem(render);

    Node& canvasNode = runtime.CreateNode("Canvas");
    canvasNode.AddBehaviour<Canvas>(ui);
    Node& buttonNode = canvasNode.AddChild("Play");
    auto& rt = buttonNode.AddBehaviour<RectTransform>();
    rt.SetFixed({0.5f, 0.5f}, {600, 184});
    auto& image = buttonNode.AddBehaviour<Image>();
    image.SetColor(Color::Hex(0x3CB043));
    auto& button = buttonNode.AddBehaviour<Button>();
    int clicks = 0;
    button.OnClick.Add(&clicks, [&] { ++clicks; });
    Node& labelNode = buttonNode.AddChild("Label");
    labelNode.AddBehaviour<RectTransform>().SetStretch();
    auto& label = labelNode.AddBehaviour<Text>();
    label.SetText("Play <b>12</b>");
    label.SetFontSize(64);
    label.SetAlignment(HAlign::Center, VAlign::Middle);
    label.SetRaycastTarget(false);

    auto script = std::make_shared<ScriptedInput>();
    // Screen points: the canvas is drawn at half size.
    script->Tap(0.1, {{270, 480}});
    script->Tap(0.3, {{50, 50}});
    input.SetScript(script);

    bool sawConsumedDown = false, sawFreeDown = false;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Step(1.f / 60.f);
        for (const PointerEvent& ev : input.GetInput().PointerEvents()) {
            if (ev.phase == PointerPhase::Down) {
                (ev.consumed ? sawConsumedDown : sawFreeDown) = true;
            }
        }
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sawConsumedDown);
    EXPECT_TRUE(sawFreeDown);  // the tap beside the button was left to the world

    auto pixels = (*display)->GetRenderer().ReadPixels();
    ASSERT_TRUE(pixels) << pixels.error().message;
    // The button's edge is its green; somewhere across its middle the label is white.
    Pixel edge = At(**pixels, 270 - 140, 480 - 40);
    EXPECT_EQ(edge.g, 0xB0);
    EXPECT_EQ(edge.r, 0x3C);
    int whiteish = 0;
    for (int x = 150; x < 390; ++x) {
        Pixel p = At(**pixels, x, 480);
        whiteish += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
    }
    EXPECT_GT(whiteish, 5);
    EXPECT_GT(ui.Fonts().CachedRuns(), 0u);
}

}  // namespace
