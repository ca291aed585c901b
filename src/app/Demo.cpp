/*
 * Builds a small playable scene in code and runs it until the window closes or a limit is reached.
 * Run opens the display, registers the systems, then builds a bottom view, clones it as the top
 * view and gives each its own camera. DemoZoom turns touches into one shared size and pan, writes
 * them to both cameras and raises an event that updates the button's label; the button in turn
 * resets the zoom. The picture comes from the content folder when one is found there, and is
 * otherwise generated.
 */
#include "src/app/Demo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/bundle/Bundle.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/PolygonCollider.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldPointerSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr float kPictureW = 1024.f;
constexpr float kPictureH = 768.f;
constexpr int kTopLayer = 1;

// A scene background from the content build: a loose PNG, else one inside a bundle.
TexturePtr FindPicture(TextureCache& cache, Renderer& renderer, const fs::path& content) {
    std::error_code ec;
    // Bundles are only noted during the walk and opened after it, so a loose PNG anywhere in the
    // tree wins over a bundled one.
    std::vector<fs::path> bundles;
    // With the error code a missing or unreadable folder ends the loop instead of throwing, and
    // the search falls through to the generated picture.
    for (auto it = fs::recursive_directory_iterator(content, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        if (!it->is_regular_file(ec)) {
            continue;
        }
        const std::string name = p.filename().string();
        if (p.extension() == ".png" && name.find("background") != std::string::npos) {
            return cache.Load(p.string());
        }
        if (p.extension() == ".zip" || p.extension() == ".bundle") {
            bundles.push_back(p);
        }
    }
    for (const fs::path& b : bundles) {
        auto bundle = Bundle::Open(b);
        if (!bundle) {
            continue;
        }
        for (const std::string& asset : bundle->AssetNames()) {
            if (asset.ends_with(".png") && asset.find("background") != std::string::npos) {
                if (auto bytes = bundle->LoadAsset(asset)) {
                    // Joining the bundle's path and the asset's name keeps equally named assets of
                    // two bundles apart.
                    return cache.LoadFromMemory(b.string() + ":" + asset, *bytes);
                }
            }
        }
    }
    // Nothing built yet: a gradient with a checker so scaling and panning show.
    const int w = static_cast<int>(kPictureW), h = static_cast<int>(kPictureH);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool check = ((x / 64) + (y / 64)) % 2 == 0;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // Red rises from 60 at the left edge to 209 at x = 1023, and blue falls from 200 to 81
            // at the last row, so the sums stay within a byte.
            p[0] = static_cast<std::uint8_t>(60 + 150 * x / w);
            p[1] = static_cast<std::uint8_t>(check ? 170 : 130);
            p[2] = static_cast<std::uint8_t>(200 - 120 * y / h);
            p[3] = 255;
        }
    }
    auto t = renderer.CreateTextureFromPixels(w, h, px);
    return t ? *t : renderer.Placeholder();
}

TexturePtr MakeDisc(Renderer& renderer, int size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from the pixel's centre, hence the added 0.5.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // The clamp gives a soft edge one pixel wide. With size 120 the radius is 60: the
            // pixel at x = 0, y = 60 lies about 59.5 from the centre and gets alpha 126, while the
            // corner pixel gets 0.
            const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = 250;
            p[1] = 210;
            p[2] = 40;
            p[3] = static_cast<std::uint8_t>(a * 255.f);
        }
    }
    auto t = renderer.CreateTextureFromPixels(size, size, px);
    return t ? *t : renderer.Placeholder();
}

// The difference: shown in the bottom view only; a tap in either view finds it.
class DemoDifference : public CloneableBehaviour<DemoDifference>, public IPointerHandler {
public:
    // Toggles, so a second tap puts the sprite back to white.
    void OnPointerClick(const PointerEventData& e) override {
        found_ = !found_;
        Log::Info("[Demo] difference tapped at {:.0f},{:.0f} (pointer {})", e.position.v.x,
                  e.position.v.y, e.pointerId);
        if (auto* s = GetNode().GetBehaviour<SpriteRenderer>()) {
            s->SetColor(found_ ? Color::Hex(0x60e060) : Color::White());
        }
    }

private:
    bool found_ = false;
};

// Pinch zooms both cameras, one finger pans them (the mouse wheel and right
// drag make a pinch).
class DemoZoom : public Behaviour {
public:
    DemoZoom(const Input& input, std::vector<Camera*> cams)
        : input_(input), cams_(std::move(cams)) {}

    void Reset() {
        size_ = kPictureH * 0.5f;
        pan_ = {};
        Apply();
    }
    // Size is half the visible height, so zoom is its inverse: 384 gives 1 and the smallest size,
    // 96, gives 4.
    float Zoom() const { return kPictureH * 0.5f / size_; }
    Event<float> OnZoomChanged;

protected:
    void Update() override {
        std::vector<const Touch*> down;
        for (int i = 0; i < input_.TouchCount(); ++i) {
            const Touch& t = input_.GetTouch(i);
            // A touch in its last phase can still be listed, and counting it would keep a pinch
            // going after a finger has lifted.
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) {
                down.push_back(&t);
            }
        }
        if (down.size() >= 2) {
            const float d = Vec2::Distance(down[0]->position.v, down[1]->position.v);
            // Zero means no earlier distance is known, so the first frame of a pinch only records
            // one and the zoom does not jump.
            if (prevDist_ > 0.f && d > 0.f) {
                // Spreading the fingers shrinks the visible size: from 200 to 250 pixels apart,
                // 384 becomes 307.2, a zoom of 1.25. The limits keep the zoom between 1 and 4.
                size_ = std::clamp(size_ * prevDist_ / d, kPictureH * 0.5f / 4.f, kPictureH * 0.5f);
                Apply();
            }
            prevDist_ = d;
            return;
        }
        // Forgets the pinch, so the next one starts from its own distance.
        prevDist_ = 0.f;
        if (down.size() == 1 && down[0]->phase == TouchPhase::Moved) {
            // The view shows 2 * size_ units over its pixel height: at size 384 in a view 400
            // pixels high, one pixel is 1.92 units. This keeps the picture under the finger at any
            // zoom.
            const float unitsPerPixel = 2.f * size_ / cams_[0]->PixelRect().height;
            // The camera moves against the finger, so the picture moves with it.
            pan_ -= down[0]->deltaPosition * unitsPerPixel;
            Apply();
        }
    }

private:
    void Apply() {
        // Keep the visible part inside the picture.
        const float halfH = size_, halfW = size_ * cams_[0]->Aspect();
        // A view wider than the picture would make the limit negative; the max turns it into 0 and
        // holds the camera at the middle. The vertical limit needs no such guard because size_
        // never exceeds half the picture's height. At zoom 2 the size is 192, so pan_.y stays
        // within -192 to 192.
        pan_.x = std::clamp(pan_.x, -std::max(0.f, kPictureW * 0.5f - halfW),
                            std::max(0.f, kPictureW * 0.5f - halfW));
        pan_.y = std::clamp(pan_.y, -(kPictureH * 0.5f - halfH), kPictureH * 0.5f - halfH);
        for (Camera* c : cams_) {
            c->SetOrthographicSize(size_);
            Vec3 p = c->GetNode().LocalPosition();
            // The position is local to each camera's rig, so one pan value fits both views
            // although they lie far apart in the world.
            c->GetNode().SetLocalPosition(
                {kPictureW * 0.5f + pan_.x, kPictureH * 0.5f + pan_.y, p.z});
        }
        // Raised for a pan as well as a zoom, so listeners may get the same value again.
        OnZoomChanged.Raise(Zoom());
    }

    const Input& input_;
    // Must not be empty: the first camera supplies the pixel height and aspect used for all of
    // them, which holds while their viewports have equal size.
    std::vector<Camera*> cams_;
    float size_ = kPictureH * 0.5f;
    Vec2 pan_;
    float prevDist_ = 0.f;
};

}  // namespace

int Demo::Run(const CommandLine& cmd, const Platform& platform) {
    Screen screen;
    auto display =
        Display::Open({.headless = cmd.headless, .width = cmd.width, .height = cmd.height}, screen);
    if (!display) {
        if (cmd.headless) {
            std::fprintf(stderr, "corvellan: %s\n", display.error().message.c_str());
            return 1;
        }
        std::fprintf(stderr,
                     "corvellan: cannot open a window: %s\n"
                     "Run with --headless, or under a virtual display: xvfb-run corvellan\n",
                     display.error().message.c_str());
        return 2;
    }
    Renderer& renderer = (*display)->GetRenderer();

    Runtime runtime({.targetFrameRate = 60, .headless = cmd.headless});
    InputSystem inputSystem(screen);
    WorldPointerSystem worldPointers(inputSystem.GetInput());
    RenderSystem renderSystem(renderer, screen);
    renderSystem.SetBackgroundColor(Color::Hex(0x1b2233));
    UiSystem ui(screen, &inputSystem.GetInput(), {.fontsDir = platform.ResourcesPath() / "fonts"});
    renderSystem.AddOverlay(ui);
    // The UI takes pointers before the world.
    runtime.AddSystem(inputSystem);
    runtime.AddSystem(ui);
    runtime.AddSystem(worldPointers);
    runtime.AddSystem(renderSystem);

    TextureCache cache(renderer);
    {
        Node& scene = runtime.CreateNode("Scene");
        Node& bottom = scene.AddChild("Bottom");
        auto& bg =
            bottom.AddChild("Background")
                .AddBehaviour<SpriteRenderer>(FindPicture(cache, renderer, platform.DataPath()));
        // Makes the background 1024 units wide whatever its resolution: a picture 2048 pixels wide
        // gets 2 pixels per unit.
        bg.SetPixelsPerUnit(bg.PixelSize().x / kPictureW);
        // With the pivot in the corner the picture starts at the node's origin, which is what the
        // half-picture offsets of the cameras count on.
        bg.SetPivot({0.f, 0.f});
        Node& item = bottom.AddChild("Difference");
        item.SetLocalPosition({700.f, 420.f, 0.f});
        auto& disc = item.AddBehaviour<SpriteRenderer>(MakeDisc(renderer, 120));
        // At one pixel per unit the 120-pixel disc has a radius of 60 units, the same as the
        // collider outline below.
        disc.SetPixelsPerUnit(1.f);
        disc.SetSortingOrder(1);
        std::vector<Vec2> outline;
        // Twelve corners, 30 degrees apart, approximate the circle.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6.f;
            outline.push_back({60.f * std::cos(a), 60.f * std::sin(a)});
        }
        item.AddBehaviour<PolygonCollider>(std::move(outline));
        item.AddBehaviour<DemoDifference>();

        // The top view is a copy two picture heights up, on its own layer, with
        // the difference hidden (still tappable).
        Node& top = Node::Instantiate(bottom, scene);
        top.SetName("Top");
        top.SetLocalPosition({0.f, 2.f * kPictureH, 0.f});
        top.AddBehaviour<RenderLayer>(kTopLayer);
        top.FindChild("Difference")
            ->GetBehaviour<SpriteRenderer>()
            ->SetMaterial(SpriteMaterial::Hidden);

        auto addCamera = [&](const char* name, Node& target, Rect viewport, std::uint32_t mask) {
            Node& holder = runtime.CreateNode(std::string(name) + "Rig");
            // The rig stands at the view's origin, so the same local camera position means the
            // picture's centre in either view.
            holder.SetWorldPosition(target.WorldPosition());
            Node& n = holder.AddChild(name);
            n.SetLocalPosition({kPictureW * 0.5f, kPictureH * 0.5f, -10.f});
            auto& c = n.AddBehaviour<Camera>(screen);
            c.SetOrthographicSize(kPictureH * 0.5f);
            c.SetViewportRect(viewport);
            c.SetCullingMask(mask);
            c.SetClearColor(Color::Hex(0x2c3a52));
            return &c;
        };
        // The viewports cover 0.52 to 0.92 and 0.08 to 0.48 of the height: equal in size, as
        // DemoZoom needs, with room left for the title and the button. Each mask admits only its
        // own view's layer.
        Camera* topCam =
            addCamera("TopCamera", top, {0.f, 0.52f, 1.f, 0.4f}, RenderLayer::Bit(kTopLayer));
        Camera* bottomCam = addCamera("BottomCamera", bottom, {0.f, 0.08f, 1.f, 0.4f},
                                      RenderLayer::Bit(RenderLayer::kDefault));
        auto& zoom = scene.AddBehaviour<DemoZoom>(inputSystem.GetInput(),
                                                  std::vector<Camera*>{bottomCam, topCam});

        // A title over the top view and a button under the bottom one.
        Node& canvas = runtime.CreateNode("Canvas");
        canvas.AddBehaviour<Canvas>(ui);
        Node& title = canvas.AddChild("Title");
        title.AddBehaviour<RectTransform>().SetFixed({0.5f, 1.f}, {1000.f, 120.f}, {0.f, -16.f});
        auto& titleText = title.AddBehaviour<Text>();
        titleText.SetText("Spot the difference");
        titleText.SetFontSize(64.f);
        titleText.SetAlignment(HAlign::Center, VAlign::Middle);
        // The UI gets pointers before the world, so the title must not catch taps meant for the
        // picture behind it.
        titleText.SetRaycastTarget(false);
        Node& buttonNode = canvas.AddChild("ResetButton");
        buttonNode.AddBehaviour<RectTransform>().SetFixed({0.5f, 0.f}, {520.f, 120.f}, {0.f, 16.f});
        buttonNode.AddBehaviour<Image>().SetColor(Color::Hex(0x3cb043));
        auto& button = buttonNode.AddBehaviour<Button>();
        Node& labelNode = buttonNode.AddChild("Label");
        labelNode.AddBehaviour<RectTransform>().SetStretch();
        auto& label = labelNode.AddBehaviour<Text>();
        label.SetText("Zoom 100%");
        label.SetFontSize(56.f);
        label.SetAlignment(HAlign::Center, VAlign::Middle);
        // The label stretches over the whole button and would otherwise take the presses itself.
        label.SetRaycastTarget(false);
        // zoom refers to a behaviour on the scene node, not to a local object, so the capture
        // outlives this block.
        button.OnClick.Add(&zoom, [&zoom] { zoom.Reset(); });
        zoom.OnZoomChanged.Add(&label, [&label](float z) {
            // The cast cuts off the fraction: size 300 is a zoom of 1.28 and shows as 128%.
            label.SetText(fmt::format("Zoom {}%", static_cast<int>(z * 100.f)));
        });
    }

    if (!cmd.screenshotDir.empty()) {
        // A few frames in, once the UI has laid itself out.
        runtime.Tasks().Start([](RenderSystem& r, fs::path path) -> Task {
            for (int i = 0; i < 2; ++i) {
                co_await NextFrame();
            }
            // Renderer and path come in as parameters, since the lambda object is gone by the time
            // the coroutine resumes here.
            r.RequestScreenshot(std::move(path));
        }(renderSystem, fs::path(cmd.screenshotDir) / "demo.png"));
    }
    inputSystem.OnResize.Add(&renderSystem, [&](int, int) { (*display)->SyncScreen(); });

    // A negative value means that limit is not set.
    RunLimits limits{.maxFrames = cmd.frames, .maxSeconds = cmd.seconds};
    if (cmd.headless && limits.maxFrames < 0 && limits.maxSeconds < 0.0) {
        limits.maxFrames = 60;  // a headless run without limits would never end
    }
    const std::int64_t ran = runtime.Run(limits);
    Log::Info("[Demo] ran {} frames, drew {}", ran, renderSystem.FramesDrawn());
    return 0;
}
