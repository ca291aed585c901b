#include "src/ui/RaysGraphic.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

void RaysGraphic::AppendWedges(engine::Vec2 centre, float radius, engine::Color colour,
                               std::vector<engine::Vertex>& out) {
    constexpr float kPi = 3.14159265358979f;
    // Strong near the centre, gone at the rim; the bands between are faded linearly.
    constexpr float kRadii[] = {0.f, 0.12f, 0.55f, 1.f};
    constexpr float kAlphas[] = {0.f, 0.7f, 0.35f, 0.f};
    auto at = [&](float angle, int band) {
        const float d = radius * kRadii[band];
        engine::Color c = colour;
        c.a *= kAlphas[band];
        return engine::Vertex{
            {centre.x + std::cos(angle) * d, centre.y + std::sin(angle) * d}, c, {}};
    };
    for (int i = 0; i < kRays; ++i) {
        const float a0 = static_cast<float>(i) * 2.f * kPi / kRays;
        const float a1 = a0 + kPi / kRays * 0.9f;
        out.insert(out.end(), {at(a0, 0), at(a0, 1), at(a1, 1)});
        for (int band = 1; band < 3; ++band) {
            const auto i0 = at(a0, band), i1 = at(a1, band);
            const auto o0 = at(a0, band + 1), o1 = at(a1, band + 1);
            out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
        }
    }
}

void RaysGraphic::Draw(engine::UiDrawContext& ctx) {
    const engine::Color colour = DrawColor(ctx.alpha);
    if (colour.a <= 0.f) {
        return;
    }
    const engine::Rect r = ctx.rect;
    vertices_.clear();
    AppendWedges({r.x + r.width / 2.f, r.y + r.height / 2.f}, std::min(r.width, r.height) / 2.f,
                 colour, vertices_);
    for (engine::Vertex& v : vertices_) {
        v.position = ctx.LocalToWindow(v.position);
    }
    ctx.painter.DrawGeometry(nullptr, vertices_);
}

}  // namespace quorvane
