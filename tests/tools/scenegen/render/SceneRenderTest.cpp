// Every shipped scene as the game draws it: both views through the engine's
// software renderer, at zoom 1 and at the largest zoom. Outside the differences'
// outlines the two views must agree (no patch edge, halo or misplaced sprite
// shows); inside each outline the change must be plain to see.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Bundle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "src/game/HOGameSceneManager.h"
#include "src/game/IZoomController.h"
#include "src/game/SceneBuilder.h"
#include "src/sources/SceneTemplate.h"
#include "tools/scenegen/lib/Color.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBundles = fs::path(CORVELLAN_CONTENT_DIR) /
                          "server/Corvellan/StreamingAssets/Android/bundles/crimescenes/v2";

// The window is a phone's width; each view is half of it, as tall as the game's
// view frames are for their width (1080 x 810).
constexpr int kWindowW = 540, kViewH = 405, kWindowH = 2 * kViewH;
constexpr float kMaxZoom = 3.f;  // the game configuration's maxZoomValue
constexpr int kTolerance = 2;    // levels per channel
// Rounding in the renderer's filtering and blending puts a stray pixel one level
// past that here and there (about one in 100 000); more, or more than this, is a seam.
constexpr int kRoundingLevels = 4;
constexpr double kRoundingShare = 1e-4;

class StillZoom final : public IZoomController {
public:
    void Init(float) override {}
    bool IsMoving() const override { return false; }
    bool NowInZoom() const override { return false; }
    bool WasZoom() const override { return false; }
    float CurZoom() const override { return 1.f; }
    void SetLock(bool) override {}
    void ZoomOutCam(std::function<void()> complete) override { complete(); }
    void ZoomOutAndMoveCam(engine::Vec3, float, std::function<void()> complete) override {
        complete();
    }
};

struct Outline {
    std::string name;
    std::vector<engine::Vec2> points;  // scene units, y up
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Contains(engine::Vec2 p) const {
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1)
            return false;
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& a = points[i];
            const auto& b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    }
};

std::vector<Outline> Outlines(const engine::json::Value& root) {
    std::vector<Outline> out;
    for (const auto& node : root.at("children")) {
        const engine::json::Value* poly = nullptr;
        bool item = false;
        if (!node.contains("components"))
            continue;
        for (const auto& c : node.at("components")) {
            if (c.value("type", "") == "PolygonCollider")
                poly = &c;
            if (c.value("type", "") == "HOGameHiddenItem" && c.value("curItemType", 0) == 1)
                item = true;
        }
        if (!item || !poly)
            continue;
        Outline o;
        o.name = node.value("name", "");
        const auto& pos = node.at("position");
        for (const auto& p : poly->at("points")) {
            engine::Vec2 v{pos[0].get<float>() + p[0].get<float>(),
                           pos[1].get<float>() + p[1].get<float>()};
            o.points.push_back(v);
            o.x0 = std::min(o.x0, v.x);
            o.y0 = std::min(o.y0, v.y);
            o.x1 = std::max(o.x1, v.x);
            o.y1 = std::max(o.y1, v.y);
        }
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(SCENEGEN_RECIPES, ec)) {
        if (e.path().extension() == ".json")
            names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SceneAsDrawn : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneAsDrawn, ViewsAgreeOutsideTheOutlinesAndDifferInside) {
    const fs::path bundlePath = kBundles / GetParam();
    if (!fs::exists(bundlePath))
        GTEST_SKIP() << "no scene bundles built";
    auto bundle = engine::Bundle::Open(bundlePath);
    ASSERT_TRUE(bundle) << bundle.error().message;

    engine::Screen screen;
    screen.SetWindowSize(kWindowW, kWindowH);
    auto renderer = engine::Renderer::CreateHeadless(kWindowW, kWindowH);
    ASSERT_TRUE(renderer) << renderer.error().message;
    engine::Runtime rt;
    engine::RenderSystem render(**renderer, screen);
    rt.AddSystem(render);
    engine::TextureCache cache(**renderer);
    auto tmpl = SceneTemplate::FromBundle(*bundle, &cache);
    ASSERT_TRUE(tmpl) << tmpl.error().message;
    auto& bottomCam =
        rt.CreateNode("bottomRig").AddChild("bottomCam").AddBehaviour<engine::Camera>(screen);
    auto& topCam = rt.CreateNode("topRig").AddChild("topCam").AddBehaviour<engine::Camera>(screen);
    topCam.SetDepth(1.f);
    StillZoom zoom;
    auto& holder = rt.CreateNode("controller");
    auto built = SceneBuilder::Build(**tmpl, holder, screen);
    ASSERT_TRUE(built) << built.error().message;
    HOGameSceneManager* scene = *built;
    // The bottom view fills the lower half of the window, the top view the upper.
    scene->InitForGame(0, 1000, false, &bottomCam, &topCam, {0.f, 0.f, 1.f, 0.5f},
                       {0.f, 0.5f, 1.f, 0.5f}, &zoom);
    rt.Step(1.f / 60.f);

    const auto outlines = Outlines((*tmpl)->scene.at("root"));
    const engine::Vec2 size = scene->SceneResolution();
    ASSERT_FALSE(outlines.empty());
    const engine::Vec3 origin = scene->BottomBackTr()->GetNode().WorldPosition();

    struct Shot {
        float zoom;
        engine::Vec2 centre;  // picture units
    };
    std::vector<Shot> shots{{1.f, {size.x / 2, size.y / 2}}};
    const float halfH = size.y / 2 / kMaxZoom, halfW = halfH * kWindowW / kViewH;
    for (int gy = 0; gy < 3; ++gy) {
        for (int gx = 0; gx < 3; ++gx) {
            shots.push_back({kMaxZoom,
                             {halfW + (size.x - 2 * halfW) * gx / 2.f,
                              halfH + (size.y - 2 * halfH) * gy / 2.f}});
        }
    }
    // Per outline, the best showing over the shots: changed pixels counted in
    // picture pixels, and their mean colour distance.
    std::vector<double> shown(outlines.size(), 0), shownDeltaE(outlines.size(), 0);
    for (const Shot& shot : shots) {
        std::vector<int> changed(outlines.size(), 0);
        std::vector<double> deltaE(outlines.size(), 0);
        for (engine::Camera* cam : {&bottomCam, &topCam}) {
            cam->SetOrthographicSize(size.y / 2 / shot.zoom);
            const float z = cam->GetNode().LocalPosition().z;
            cam->GetNode().SetLocalPosition({shot.centre.x, shot.centre.y, z});
        }
        render.DrawFrame(rt);
        auto pixels = (*renderer)->ReadPixels();
        ASSERT_TRUE(pixels) << pixels.error().message;
        SDL_Surface* s = pixels->get();
        auto at = [&](int x, int y) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        int stray = 0, over = 0, worst = 0;
        std::string first;
        for (int y = 0; y < kViewH; ++y) {
            for (int x = 0; x < kWindowW; ++x) {
                const auto top = at(x, y), bottom = at(x, y + kViewH);
                const int levels =
                    std::max({std::abs(top[0] - bottom[0]), std::abs(top[1] - bottom[1]),
                              std::abs(top[2] - bottom[2])});
                if (levels <= kTolerance)
                    continue;
                auto picAt = [&](float wx, float wy) {
                    const engine::Vec2 world =
                        bottomCam.ScreenToWorld(screen.FromWindow({wx, wy + kViewH})).v;
                    return engine::Vec2{world.x - origin.x, world.y - origin.y};
                };
                const engine::Vec2 pic = picAt(x + 0.5f, y + 0.5f);
                int owner = -1;
                for (std::size_t i = 0; i < outlines.size() && owner < 0; ++i) {
                    if (outlines[i].Contains(pic))
                        owner = static_cast<int>(i);
                }
                // A screen pixel the outline's edge passes through mixes both sides
                // under linear filtering: it belongs to the outline.
                bool edge = false;
                for (int k = 0; k < 4 && owner < 0 && !edge; ++k) {
                    const engine::Vec2 q = picAt(x + (k & 1), y + (k >> 1));
                    for (const Outline& o : outlines)
                        edge = edge || o.Contains(q);
                }
                // The picture's own border blends with what lies beyond it (nothing)
                // under linear filtering, where a patch meets it a pixel off.
                const bool border =
                    pic.x < 3 || pic.y < 3 || pic.x > size.x - 3 || pic.y > size.y - 3;
                if (edge || (owner < 0 && border))
                    continue;
                if (owner < 0) {
                    worst = std::max(worst, levels);
                    if (levels > kRoundingLevels)
                        ++over;
                    if (levels > kTolerance && stray++ == 0) {
                        first = "picture (" + std::to_string(static_cast<int>(pic.x)) + "," +
                                std::to_string(static_cast<int>(pic.y)) + ") off by " +
                                std::to_string(levels);
                    }
                } else {
                    ++changed[owner];
                    deltaE[owner] +=
                        scenegen::Color::DeltaE(scenegen::LabOf8(top[0], top[1], top[2]),
                                                scenegen::LabOf8(bottom[0], bottom[1], bottom[2]));
                }
            }
        }
        const float scale = static_cast<float>(kViewH) / size.y * shot.zoom;
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            const double inPicture = changed[i] / (scale * scale);
            if (inPicture > shown[i]) {
                shown[i] = inPicture;
                shownDeltaE[i] = changed[i] ? deltaE[i] / changed[i] : 0;
            }
        }
        EXPECT_TRUE(over == 0 && stray <= kRoundingShare * kWindowW * kViewH)
            << GetParam() << " at zoom " << shot.zoom << ": " << stray
            << " pixels differ outside every outline by up to " << worst << " levels, first at "
            << first;
    }
    // The validator's faint-change rule as the player can see it, zoomed in as
    // far as the game allows: linear filtering samples rather than averages, so
    // half the picture's 200 changed pixels must show.
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        EXPECT_GE(shown[i], 100) << outlines[i].name;
        EXPECT_GE(shownDeltaE[i], 8) << outlines[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneAsDrawn, ::testing::ValuesIn(ShippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
