#include "src/ui/RaysGraphic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {
namespace {

constexpr float kPi = 3.14159265358979f;
// Strong near the centre, gone at the rim; the bands between are faded linearly.
constexpr float kRadii[] = {0.f, 0.12f, 0.55f, 1.f};
constexpr float kAlphas[] = {0.f, 0.7f, 0.35f, 0.f};
// Entries of the alpha table over the squared distance: near the centre, where alpha is
// smallest, one entry spans radius / 128.
constexpr int kLutSize = 16384;
// Zero entries past the rim, for indices stepped a little beyond it by rounding.
constexpr int kLutSlack = 64;

float BandAlpha(float fraction) {
    for (int band = 0; band < 3; ++band) {
        if (fraction <= kRadii[band + 1]) {
            const float t = (fraction - kRadii[band]) / (kRadii[band + 1] - kRadii[band]);
            return kAlphas[band] + (kAlphas[band + 1] - kAlphas[band]) * t;
        }
    }
    return 0.f;
}

// Narrows [lo, hi] to the x where a * x + b >= 0.
void Bound(float a, float b, float& lo, float& hi) {
    constexpr float kFlat = 1e-6f;
    if (a > kFlat) {
        lo = std::max(lo, -b / a);
    } else if (a < -kFlat) {
        hi = std::min(hi, -b / a);
    } else if (b < 0.f) {
        lo = std::numeric_limits<float>::infinity();
    }
}

SDL_Rect WholePixels(engine::Rect r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, std::max(0, static_cast<int>(std::lround(r.x + r.width)) - x0),
            std::max(0, static_cast<int>(std::lround(r.y + r.height)) - y0)};
}

}  // namespace

void RaysGraphic::AppendWedges(engine::Vec2 centre, float radius, engine::Color colour,
                               std::vector<engine::Vertex>& out) {
    auto at = [&](float angle, int band) {
        const float d = radius * kRadii[band];
        engine::Color c = colour;
        c.a *= kAlphas[band];
        return engine::Vertex{
            {centre.x + std::cos(angle) * d, centre.y + std::sin(angle) * d}, c, {}};
    };
    for (int i = 0; i < kRays; ++i) {
        const float a0 = static_cast<float>(i) * 2.f * kPi / kRays;
        const float a1 = a0 + 2.f * kPi / kRays * kRayShare;
        out.insert(out.end(), {at(a0, 0), at(a0, 1), at(a1, 1)});
        for (int band = 1; band < 3; ++band) {
            const auto i0 = at(a0, band), i1 = at(a1, band);
            const auto o0 = at(a0, band + 1), o1 = at(a1, band + 1);
            out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
        }
    }
}

void RaysGraphic::FillWedges(SDL_Surface& target, SDL_Rect clip, engine::Vec2 centre, float radius,
                             float firstEdge, bool mirrored, engine::Color colour,
                             AlphaTable& table) {
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect area;
    if (radius < 0.5f || colour.a <= 0.f || !SDL_IntersectRect(&clip, &bounds, &area)) {
        return;
    }
    // Alpha (of 256) by squared distance from the centre, the colour's alpha included.
    const float colourAlpha = std::clamp(colour.a, 0.f, 1.f);
    std::vector<std::uint16_t>& alphaLut = table.values;
    if (table.alpha != colourAlpha || alphaLut.size() != kLutSize + kLutSlack) {
        table.alpha = colourAlpha;
        alphaLut.assign(kLutSize + kLutSlack, 0);
        for (int i = 0; i < kLutSize; ++i) {
            const float fraction = std::sqrt((static_cast<float>(i) + 0.5f) / kLutSize);
            alphaLut[static_cast<std::size_t>(i)] =
                static_cast<std::uint16_t>(std::lround(256.f * colourAlpha * BandAlpha(fraction)));
        }
    }
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    // The colour laid out as the target's pixels, in two lanes of two bytes each so one
    // multiply mixes two channels; blending the fourth byte too raises a target alpha as
    // SDL's blending does.
    const Uint32 packed =
        SDL_MapRGBA(target.format, byte(colour.r), byte(colour.g), byte(colour.b), 255);
    constexpr Uint32 kLanes = 0x00ff00ffu;
    const Uint32 towardsEven = packed & kLanes, towardsOdd = (packed >> 8) & kLanes;
    struct Wedge {
        float x0, y0, x1, y1;  // unit vectors of its first and last edge
    };
    Wedge wedges[kRays];
    const float pitch = 2.f * kPi / kRays, width = pitch * kRayShare;
    for (int i = 0; i < kRays; ++i) {
        const float start = mirrored ? firstEdge - static_cast<float>(i) * pitch - width
                                     : firstEdge + static_cast<float>(i) * pitch;
        wedges[i] = {std::cos(start), std::sin(start), std::cos(start + width),
                     std::sin(start + width)};
    }
    const float r2 = radius * radius;
    const float lutScale = static_cast<float>(kLutSize) / r2;
    const int top = std::max(area.y, static_cast<int>(std::floor(centre.y - radius)));
    const int bottom = std::min(area.y + area.h, static_cast<int>(std::ceil(centre.y + radius)));
    const int left = area.x, right = area.x + area.w - 1;
    for (int y = top; y < bottom; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float dy2 = dy * dy;
        if (dy2 >= r2) {
            continue;
        }
        const float half = std::sqrt(r2 - dy2);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target.pitch);
        for (const Wedge& w : wedges) {
            // Inside: the first edge turns towards the point, the point towards the last.
            float lo = -half, hi = half;
            Bound(-w.y0, w.x0 * dy, lo, hi);
            Bound(w.y1, -w.x1 * dy, lo, hi);
            if (!(lo <= hi)) {
                continue;
            }
            // Pixels whose centres lie in [lo, hi].
            const int xa = std::max(left, static_cast<int>(std::ceil(lo + centre.x - 0.5f)));
            const int xb = std::min(right, static_cast<int>(std::floor(hi + centre.x - 0.5f)));
            // Alpha from the table at every eighth window pixel, straight between: the
            // fade is smooth along a row, and the eighths lie where they lie whatever the
            // clip, so a frame redrawn in parts gets the pixels of a whole one.
            const std::uint16_t* lut = alphaLut.data();
            constexpr float kLastIndex = kLutSize + kLutSlack - 1;
            auto alphaAt = [&](int px) {
                const float dx = static_cast<float>(px) + 0.5f - centre.x;
                const float index = std::clamp((dx * dx + dy2) * lutScale, 0.f, kLastIndex);
                return static_cast<int>(lut[static_cast<unsigned>(index)]);
            };
            int next = alphaAt(xa & ~7);  // xa >= 0: inside the surface
            for (int x = xa; x <= xb;) {
                const int from = x & ~7;
                const int last = std::min(xb, from + 7);
                const int a0 = next, a1 = alphaAt(from + 8);
                next = a1;
#if defined(__SSE2__)
                if (x == from && last == from + 7) {
                    const __m128i zero = _mm_setzero_si128();
                    const __m128i c16 =
                        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), zero);
                    const __m128i full = _mm_set1_epi16(256);
                    const __m128i base = _mm_set1_epi16(static_cast<short>(a0 * 8));
                    const __m128i rise = _mm_set1_epi16(static_cast<short>(a1 - a0));
                    // (a0 (8 - k) + a1 k) / 8 for pixel k, in its four lanes.
                    const __m128i steps[4] = {_mm_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1),
                                              _mm_setr_epi16(2, 2, 2, 2, 3, 3, 3, 3),
                                              _mm_setr_epi16(4, 4, 4, 4, 5, 5, 5, 5),
                                              _mm_setr_epi16(6, 6, 6, 6, 7, 7, 7, 7)};
                    for (int k = 0; k < 8; k += 4) {
                        const __m128i aLo = _mm_srli_epi16(
                            _mm_add_epi16(base, _mm_mullo_epi16(rise, steps[k / 2])), 3);
                        const __m128i aHi = _mm_srli_epi16(
                            _mm_add_epi16(base, _mm_mullo_epi16(rise, steps[k / 2 + 1])), 3);
                        __m128i* px = reinterpret_cast<__m128i*>(row + from + k);
                        const __m128i p = _mm_loadu_si128(px);
                        const __m128i lo = _mm_unpacklo_epi8(p, zero),
                                      hi = _mm_unpackhi_epi8(p, zero);
                        // p * (256 - a) + c * a stays below 65536: the low half is exact.
                        const __m128i outLo = _mm_srli_epi16(
                            _mm_add_epi16(_mm_mullo_epi16(lo, _mm_sub_epi16(full, aLo)),
                                          _mm_mullo_epi16(c16, aLo)),
                            8);
                        const __m128i outHi = _mm_srli_epi16(
                            _mm_add_epi16(_mm_mullo_epi16(hi, _mm_sub_epi16(full, aHi)),
                                          _mm_mullo_epi16(c16, aHi)),
                            8);
                        _mm_storeu_si128(px, _mm_packus_epi16(outLo, outHi));
                    }
                    x = last + 1;
                    continue;
                }
#endif
                for (; x <= last; ++x) {
                    const auto a =
                        static_cast<Uint32>((a0 * (8 - (x - from)) + a1 * (x - from)) >> 3);
                    // Each lane: p * (256 - a) + c * a stays below 65536.
                    const Uint32 p = row[x], keep = 256u - a;
                    const Uint32 even = (((p & kLanes) * keep + towardsEven * a) >> 8) & kLanes;
                    const Uint32 odd = (((p >> 8) & kLanes) * keep + towardsOdd * a) & ~kLanes;
                    row[x] = even | odd;
                }
            }
        }
    }
}

void RaysGraphic::Draw(engine::UiDrawContext& ctx) {
    const engine::Color colour = DrawColor(ctx.alpha);
    if (colour.a <= 0.f) {
        return;
    }
    const engine::Rect r = ctx.rect;
    const engine::Vec2 centre{r.x + r.width / 2.f, r.y + r.height / 2.f};
    const float radius = std::min(r.width, r.height) / 2.f;
    // The rays reach past the game's area into the letterbox bars: cut to it, and to the
    // clip, in whole pixels as the renderer's own clip.
    const engine::Rect area = ctx.screen.Area();
    SDL_Rect keep = WholePixels(area);
    if (ctx.clip) {
        const SDL_Rect given = WholePixels(*ctx.clip);
        if (!SDL_IntersectRect(&keep, &given, &keep)) {
            return;
        }
    }
    if (ctx.painter.SoftwareTarget()) {
        const engine::Vec2 c = ctx.LocalToWindow(centre);
        const engine::Vec2 ex = ctx.LocalToWindow({centre.x + radius, centre.y}) - c;
        const engine::Vec2 ey = ctx.LocalToWindow({centre.x, centre.y + radius}) - c;
        // The area as SDL's software renderer places the backdrop under the rays (position
        // and size cut apart), so no ray pixel lands on a bar the backdrop left uncovered.
        const SDL_Rect backdrop{static_cast<int>(area.x), static_cast<int>(area.y),
                                static_cast<int>(area.width), static_cast<int>(area.height)};
        SDL_Rect clip = backdrop;
        if (ctx.clip) {
            const SDL_Rect given = WholePixels(*ctx.clip);
            if (!SDL_IntersectRect(&backdrop, &given, &clip)) {
                return;
            }
        }
        const float reach = std::max(ex.Length(), ey.Length());
        const float firstEdge = std::atan2(ex.y, ex.x);
        const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0.f;
        // Everything the pixels depend on, so an unchanged frame is known to be unchanged.
        std::uint64_t key = 0xcbf29ce484222325ull;
        for (float v : {c.x, c.y, ex.x, ex.y, ey.x, ey.y, colour.r, colour.g, colour.b, colour.a}) {
            key = (key ^ std::bit_cast<std::uint32_t>(v)) * 0x100000001b3ull;
        }
        ctx.painter.DrawOnCpu({c.x - reach, c.y - reach, 2.f * reach, 2.f * reach}, key,
                              [clip, c, radius = ex.Length(), firstEdge, mirrored, colour,
                               table = &alphaTable_](SDL_Surface& frame, SDL_Rect given) {
                                  SDL_Rect cut{};
                                  if (SDL_IntersectRect(&clip, &given, &cut)) {
                                      FillWedges(frame, cut, c, radius, firstEdge, mirrored, colour,
                                                 *table);
                                  }
                              });
        return;
    }
    vertices_.clear();
    AppendWedges(centre, radius, colour, vertices_);
    bool inside = true;
    for (engine::Vertex& v : vertices_) {
        v.position = ctx.LocalToWindow(v.position);
        inside = inside && v.position.x >= area.x && v.position.y >= area.y &&
                 v.position.x <= area.x + area.width && v.position.y <= area.y + area.height;
    }
    if (inside) {
        ctx.painter.DrawGeometry(nullptr, vertices_);
        return;
    }
    ctx.painter.SetClip(engine::Rect{static_cast<float>(keep.x), static_cast<float>(keep.y),
                                     static_cast<float>(keep.w), static_cast<float>(keep.h)});
    ctx.painter.DrawGeometry(nullptr, vertices_);
    ctx.painter.SetClip(ctx.clip);
}

}  // namespace quorvane
