#pragma once
// A headless UI world for tests: a runtime, a screen at reference size (one
// screen pixel per canvas unit), a UiSystem fed events directly, a canvas, and
// helpers to build rects and send pointer events.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IUiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

inline constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

struct UiWorld {
    engine::Runtime runtime{engine::RuntimeDef{.headless = true}};
    engine::Screen screen;
    engine::UiSystem ui;
    engine::Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit UiWorld(float dragThreshold = 20.f)
        : screen(MakeScreen()),
          ui(screen, nullptr, {.fontsDir = kSystemFonts, .dragThreshold = dragThreshold}) {
        canvasNode = &runtime.CreateNode("Canvas");
        canvas = &canvasNode->AddBehaviour<engine::Canvas>(ui);
    }

    static engine::Screen MakeScreen() {
        engine::Screen s;
        s.SetWindowSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        return s;
    }

    // A fixed-size box centred on `center` of its parent's rect... in canvas units
    // measured from the parent's bottom-left corner.
    engine::RectTransform& Box(engine::Node& parent, const std::string& name, engine::Rect r) {
        engine::Node& n = parent.AddChild(name);
        auto& rt = n.AddBehaviour<engine::RectTransform>();
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.f, 0.f});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return rt;
    }
    engine::Image& ImageBox(engine::Node& parent, const std::string& name, engine::Rect r) {
        return Box(parent, name, r).GetNode().AddBehaviour<engine::Image>();
    }

    // --- pointer events (canvas units = screen pixels here)
    std::vector<engine::PointerEvent> Send(int id, engine::PointerPhase phase, engine::Vec2 p) {
        std::vector<engine::PointerEvent> events{{id, phase, engine::ScreenPoint{p}, false}};
        ui.Dispatch(events);
        return events;
    }
    bool Down(engine::Vec2 p, int id = 0) {
        return Send(id, engine::PointerPhase::Down, p)[0].consumed;
    }
    bool Move(engine::Vec2 p, int id = 0) {
        return Send(id, engine::PointerPhase::Move, p)[0].consumed;
    }
    bool Up(engine::Vec2 p, int id = 0) {
        return Send(id, engine::PointerPhase::Up, p)[0].consumed;
    }
    bool Tap(engine::Vec2 p, int id = 0) {
        bool a = Down(p, id);
        bool b = Up(p, id);
        return a && b;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(dt);
        }
    }
};

// Records what the canvas draws.
class RecordingPainter final : public engine::IUiPainter {
public:
    struct Call {
        enum Kind { Texture, Rect, Geometry, Clip } kind;
        engine::Rect src, dst;
        engine::Color color;
        float rotation = 0.f;
        std::vector<engine::Vertex> vertices;
        std::optional<engine::Rect> clip;
    };
    std::vector<Call> calls;

    void DrawTexture(const engine::Texture&, engine::Rect src, engine::Rect dst, engine::Color tint,
                     float rotationDeg) override {
        calls.push_back({Call::Texture, src, dst, tint, rotationDeg, {}, {}});
    }
    void DrawRect(engine::Rect dst, engine::Color color) override {
        calls.push_back({Call::Rect, {}, dst, color, 0.f, {}, {}});
    }
    void DrawGeometry(const engine::Texture*, std::span<const engine::Vertex> v) override {
        calls.push_back({Call::Geometry, {}, {}, {}, 0.f, {v.begin(), v.end()}, {}});
    }
    void SetClip(std::optional<engine::Rect> clip) override {
        calls.push_back({Call::Clip, {}, {}, {}, 0.f, {}, clip});
    }
    // A stand-in of the surface's size (no pixels; nothing here draws for real).
    engine::TexturePtr CreateTexture(SDL_Surface& surface) override {
        ++texturesMade;
        return std::make_shared<engine::Texture>(engine::UniqueTexture{}, surface.w, surface.h,
                                                 false);
    }
    int texturesMade = 0;
};

}  // namespace uitest
