// Small turned pictures are blended by hand into the frame instead of through SDL's rotated
// copy: the pixels must be SDL's within the difference two ways of filtering make, wherever
// the picture lies (partly off the frame, cut by a clip rectangle).
#include "engine/render/CpuPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kSize = 96;

struct Difference {
    double mean = 0.0;  // per channel, over the pixels either draw touched
    int max = 0;
};

// ARGB8888 pixels of the headless frame.
std::vector<std::uint32_t> Frame(Renderer& r) {
    SDL_Surface* s = r.SoftwareTarget();
    EXPECT_NE(s, nullptr);
    std::vector<std::uint32_t> out;
    if (!s) {
        return out;
    }
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                   std::uint32_t background) {
    Difference d;
    long long sum = 0, count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == background && b[i] == background) {
            continue;
        }
        ++count;
        for (int shift = 0; shift < 24; shift += 8) {
            const int da = std::abs(static_cast<int>((a[i] >> shift) & 255u) -
                                    static_cast<int>((b[i] >> shift) & 255u));
            sum += da;
            d.max = std::max(d.max, da);
        }
    }
    d.mean = count ? static_cast<double>(sum) / (3.0 * static_cast<double>(count)) : 0.0;
    return d;
}

class CpuPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = Renderer::CreateHeadless(kSize, kSize);
        ASSERT_TRUE(r) << r.error().message;
        renderer = std::move(*r);
        // A 24×16 picture that shows which way it is turned or mirrored: a colour ramp each
        // way, opaque inside a see-through frame with a soft edge.
        constexpr int w = 24, h = 16;
        std::vector<std::uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(y * w + x) * 4];
                p[0] = static_cast<std::uint8_t>(40 + x * 9);
                p[1] = static_cast<std::uint8_t>(30 + y * 13);
                p[2] = 200;
                const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
                p[3] = edge == 0 ? 0 : edge == 1 ? 128 : 255;
            }
        }
        auto t = renderer->CreateTextureFromPixels(w, h, px);
        ASSERT_TRUE(t);
        picture = *t;
    }

    void Background() {
        renderer->SetClipRect(std::nullopt);
        renderer->Clear(Color{0.1f, 0.2f, 0.3f, 1.f});
    }

    // SDL's own turned copy of the picture, as the renderer drew it before.
    void DrawWithSdl(Rect dst, float rotation, Color tint, std::optional<SDL_Rect> clip) {
        SDL_Renderer* sdl = renderer->Handle();
        SDL_RenderSetClipRect(sdl, clip ? &*clip : nullptr);
        SDL_Texture* t = picture->Handle();
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255.f)); };
        SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(t, byte(tint.a));
        const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderCopyExF(sdl, t, nullptr, &d, rotation, nullptr, SDL_FLIP_NONE);
        SDL_RenderSetClipRect(sdl, nullptr);
    }

    void DrawByHand(Rect dst, float rotation, Color tint, std::optional<SDL_Rect> clip) {
        if (clip) {
            renderer->SetClipRect(Rect{static_cast<float>(clip->x), static_cast<float>(clip->y),
                                       static_cast<float>(clip->w), static_cast<float>(clip->h)});
        }
        renderer->DrawTexture(*picture, {0.f, 0.f, 24.f, 16.f}, dst, tint, rotation);
        renderer->SetClipRect(std::nullopt);
    }

    std::uint32_t BackgroundPixel() {
        Background();
        return Frame(*renderer)[0];
    }

    std::unique_ptr<Renderer> renderer;
    TexturePtr picture;
};

TEST_F(CpuPictureTest, MatchesSdlsTurnedCopyAtEveryAngleScaleAndPlace) {
    struct Case {
        const char* what;
        Rect dst;
        float rotation;
        Color tint;
        std::optional<SDL_Rect> clip;
    };
    const Color white = Color::White();
    const Color orange{0.95f, 0.7f, 0.2f, 1.f};
    const Case cases[] = {
        {"a few degrees", {30.f, 40.f, 24.f, 16.f}, 7.f, white, {}},
        {"a quarter turn", {30.f, 40.f, 24.f, 16.f}, 90.f, white, {}},
        {"turned back, tinted", {30.f, 40.f, 24.f, 16.f}, -33.f, orange, {}},
        {"grown to twice", {20.f, 30.f, 48.f, 32.f}, 145.f, white, {}},
        {"shrunk, faded", {40.f, 40.f, 15.f, 10.f}, 61.f, Color{1.f, 1.f, 1.f, 0.6f}, {}},
        {"half a pixel off the grid", {30.4f, 40.6f, 30.f, 20.f}, 212.f, orange, {}},
        {"partly past the left and top", {-10.f, -6.f, 36.f, 24.f}, 25.f, white, {}},
        {"partly past the right and bottom", {80.f, 84.f, 36.f, 24.f}, 300.f, white, {}},
        {"cut by a clip", {30.f, 30.f, 40.f, 26.f}, 40.f, orange, SDL_Rect{38, 35, 20, 17}},
    };
    const std::uint32_t background = BackgroundPixel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Background();
        DrawWithSdl(c.dst, c.rotation, c.tint, c.clip);
        const auto sdl = Frame(*renderer);
        Background();
        DrawByHand(c.dst, c.rotation, c.tint, c.clip);
        const auto hand = Frame(*renderer);
        const Difference d = Compare(sdl, hand, background);
        // SDL scales then turns (two filterings), this samples once: edges differ a little.
        EXPECT_LT(d.mean, 2.5);
        EXPECT_LE(d.max, 32);
        if (c.clip) {
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const bool inside = x >= c.clip->x && x < c.clip->x + c.clip->w &&
                                        y >= c.clip->y && y < c.clip->y + c.clip->h;
                    if (!inside) {
                        ASSERT_EQ(hand[static_cast<std::size_t>(y * kSize + x)], background)
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// The measure above tells a wrong turn from a right one: the same picture turned the other
// way, or mirrored, is far from SDL's.
TEST_F(CpuPictureTest, AWrongTurnIsFarFromSdls) {
    const std::uint32_t background = BackgroundPixel();
    const Rect dst{30.f, 40.f, 36.f, 24.f};
    Background();
    DrawWithSdl(dst, 30.f, Color::White(), {});
    const auto sdl = Frame(*renderer);
    for (float wrong : {-30.f, 210.f, 40.f}) {
        Background();
        DrawByHand(dst, wrong, Color::White(), {});
        EXPECT_GT(Compare(sdl, Frame(*renderer), background).mean, 12.0) << wrong;
    }
}

// A frame redrawn in parts gets the pixels of one drawn whole: every pixel depends only on
// its own place, never on where the clip starts.
TEST_F(CpuPictureTest, PartsDrawnApartMakeTheWhole) {
    const Rect dst{20.5f, 25.25f, 40.f, 28.f};
    Background();
    DrawByHand(dst, 77.f, Color{0.3f, 0.9f, 0.5f, 0.8f}, {});
    const auto whole = Frame(*renderer);
    Background();
    for (SDL_Rect part :
         {SDL_Rect{0, 0, 41, 96}, SDL_Rect{41, 0, 55, 37}, SDL_Rect{41, 37, 55, 59}}) {
        DrawByHand(dst, 77.f, Color{0.3f, 0.9f, 0.5f, 0.8f}, part);
    }
    EXPECT_EQ(Frame(*renderer), whole);
}

// A picture drawn unturned frame after frame is blended by hand from a copy kept on the
// CPU (scaled once, where it is drawn scaled): the frame must be what SDL's blend makes of
// it, wherever it lies and however cut, and a colour that keeps changing keeps no copies.
TEST_F(CpuPictureTest, APictureBlendedByHandLooksAsSdlBlendsIt) {
    struct Case {
        const char* what;
        Rect dst;
        Color tint;
        std::optional<Rect> clip;
    };
    const Case cases[] = {
        {"as it is", {30.f, 40.f, 24.f, 16.f}, Color::White(), {}},
        {"tinted", {30.f, 40.f, 24.f, 16.f}, Color{0.95f, 0.7f, 0.2f, 1.f}, {}},
        {"faded, off the grid", {30.7f, 40.2f, 24.f, 16.f}, Color{1.f, 1.f, 1.f, 0.45f}, {}},
        {"past the left and top", {-9.f, -5.f, 24.f, 16.f}, Color::White(), {}},
        {"past the right and bottom", {83.f, 89.f, 24.f, 16.f}, Color{0.3f, 0.6f, 1.f, 0.8f}, {}},
        {"cut by a clip", {30.f, 40.f, 24.f, 16.f}, Color::White(), Rect{33.f, 42.f, 13.f, 9.f}},
        {"grown", {20.f, 30.f, 41.f, 27.f}, Color{0.95f, 0.7f, 0.2f, 1.f}, {}},
        {"shrunk, past the left edge", {-5.f, 30.f, 17.f, 11.f}, Color::White(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> frames[2];
        for (bool copies : {false, true}) {
            renderer->KeepDrawingCopies(copies);
            DrawList list;
            for (int frame = 0; frame < 3; ++frame) {
                list.Reset(kSize, kSize);
                renderer->Record(&list);
                renderer->Clear(Color{0.1f, 0.2f, 0.3f, 1.f});
                renderer->SetClipRect(c.clip);
                renderer->DrawTexture(*picture, {0.f, 0.f, 24.f, 16.f}, c.dst, c.tint);
                renderer->SetClipRect(std::nullopt);
                renderer->Record(nullptr);
                list.Replay(*renderer, {0, 0, kSize, kSize});
            }
            EXPECT_EQ(renderer->FlatPictures().Count(), copies ? 1u : 0u);
            frames[copies] = Frame(*renderer);
        }
        int worst = 0;
        for (std::size_t i = 0; i < frames[0].size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                worst = std::max(worst, std::abs(static_cast<int>((frames[0][i] >> shift) & 255u) -
                                                 static_cast<int>((frames[1][i] >> shift) & 255u)));
            }
        }
        EXPECT_LE(worst, 2) << c.what;
    }
}

TEST_F(CpuPictureTest, AChangingColourKeepsNoCopies) {
    renderer->KeepDrawingCopies(true);
    for (int frame = 0; frame < 12; ++frame) {
        DrawList list;
        list.Reset(kSize, kSize);
        renderer->Record(&list);
        renderer->DrawTexture(*picture, {0.f, 0.f, 24.f, 16.f}, {30.f, 40.f, 24.f, 16.f},
                              Color{1.f, 0.08f * static_cast<float>(frame), 0.5f, 1.f});
        renderer->Record(nullptr);
        list.Replay(*renderer, {0, 0, kSize, kSize});
    }
    EXPECT_EQ(renderer->FlatPictures().Count(), 0u);
}

}  // namespace
