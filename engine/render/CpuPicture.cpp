/*
 * Turns a straight-alpha surface into a tinted, premultiplied copy with a transparent frame, then
 * blends that copy into 32-bit surfaces. The constructor does the work per texel once; both blend
 * methods only read pixels_ and rely on the layout and alphaShift_ settled there. Each cuts its
 * area to the clip, the surface and the picture's own extent before touching memory, then adds the
 * source to the destination times (256 - alpha) / 256. BlendTurned samples along a fixed-point
 * walk, while BlendAt takes texels one to one.
 */
#include "engine/render/CpuPicture.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Selects bytes 0 and 2 with eight spare bits above each, so one 32-bit multiply by up to 256
// handles two channels without mixing them.
constexpr std::uint32_t kLanes = 0x00ff00ffu;
constexpr float kPi = 3.14159265358979f;

// a + (b - a) * f / 256 in each byte, f of 256.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // f must lie within 0 to 256: the weights then sum to 256 and a lane peaks at 255 * 256 =
    // 65280, which still fits 16 bits.
    const std::uint32_t keep = 256u - f;
    const std::uint32_t even = (((a & kLanes) * keep + (b & kLanes) * f) >> 8) & kLanes;
    // The odd bytes were shifted down before the multiply, so their products already sit in place
    // and masking drops the fractions. With a = 0, b = 200 and f = 64 a byte becomes 12800 / 256 =
    // 50.
    const std::uint32_t odd = (((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * f) & ~kLanes;
    return even | odd;
}

// Every byte times s / 256.
std::uint32_t Scale(std::uint32_t p, std::uint32_t s) {
    // An s of 256 returns p unchanged; fractions are cut off, so 255 at s = 128 gives 127.
    return (((p & kLanes) * s >> 8) & kLanes) | (((p >> 8) & kLanes) * s & ~kLanes);
}

// Narrows [first, last] to the k where 0 <= start + k * step < limit.
void SpanInside(std::int64_t start, std::int64_t step, std::int64_t limit, int& first, int& last) {
    // Without movement along this axis the whole row is in or out; out is written as the empty
    // span 1..0.
    if (step == 0) {
        if (start < 0 || start >= limit) {
            first = 1;
            last = 0;
        }
        return;
    }
    // k >= lo and k <= hi, rounded inwards.
    auto ceilDiv = [](std::int64_t a, std::int64_t b) {
        // Integer division truncates towards zero, so only an inexact quotient of matching signs
        // is raised: 7 / 2 gives 4, -7 / 2 stays at -3.
        return a / b + ((a % b != 0) && ((a > 0) == (b > 0)) ? 1 : 0);
    };
    auto floorDiv = [](std::int64_t a, std::int64_t b) {
        // The mirror case: -7 / 2 is lowered to -4.
        return a / b - ((a % b != 0) && ((a > 0) != (b > 0)) ? 1 : 0);
    };
    std::int64_t lo, hi;
    if (step > 0) {
        // With start = -5, step = 2 and limit = 10, lo is 3 and hi is 7, which covers the values 1
        // to 9.
        lo = ceilDiv(-start, step);
        hi = floorDiv(limit - 1 - start, step);
    } else {
        // A falling value meets the limit first and zero last, so the two bounds trade places.
        lo = ceilDiv(limit - 1 - start, step);
        hi = floorDiv(-start, step);
    }
    // Only tightens the range passed in, so one call for u and one for v leave the overlap of
    // both.
    first = static_cast<int>(std::max<std::int64_t>(first, lo));
    last = static_cast<int>(std::min<std::int64_t>(last, hi));
}

std::uint32_t ToFixed(float v) {
    // Full strength maps to 256, not 255, so that a multiply and a shift by 8 leave a byte exact;
    // 0.5 becomes 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 256.f));
}

}  // namespace

CpuPicture::CpuPicture(const SDL_Surface& straight, int alphaShift, Color tint)
    : width_(straight.w), height_(straight.h), alphaShift_(alphaShift) {
    const int pw = width_ + 2;
    // The two extra columns and rows are the frame. They keep these zeros, as the loop below
    // writes the inner block only.
    pixels_.assign(static_cast<std::size_t>(pw) * static_cast<std::size_t>(height_ + 2), 0u);
    // The tint's channels by byte position (the alpha byte keeps 256).
    std::uint32_t mul[4];
    for (int b = 0; b < 4; ++b) {
        mul[b] = 256u;
    }
    const std::uint32_t rgb[3] = {ToFixed(tint.r), ToFixed(tint.g), ToFixed(tint.b)};
    const SDL_PixelFormat* f = straight.format;
    if (f) {
        // Shifts are bit positions, so dividing by 8 gives the byte index. Without a format the
        // tint is not applied.
        mul[f->Rshift / 8] = rgb[0];
        mul[f->Gshift / 8] = rgb[1];
        mul[f->Bshift / 8] = rgb[2];
    }
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(straight.pixels) +
            static_cast<std::ptrdiff_t>(y) * straight.pitch);
        std::uint32_t* out = &pixels_[static_cast<std::size_t>(y + 1) * pw + 1];
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = (p >> alphaShift_) & 255u;
            std::uint32_t q = 0;
            for (int b = 0; b < 4; ++b) {
                const int shift = b * 8;
                std::uint32_t c = (p >> shift) & 255u;
                if (shift != alphaShift_) {
                    // Tint first, alpha second: 200 with a tint of 128 and an alpha of 128 gives
                    // 100 * 128 = 12800, then 12927 / 255 = 50.
                    c = (c * mul[b] >> 8) * a;
                    // c was at most 255 before the alpha multiply, so the rounded result never
                    // exceeds a. The blends need this to add without carries.
                    c = (c + 127u) / 255u;
                }
                q |= c << shift;
            }
            out[x] = q;
        }
    }
}

// Half extents of the turned rectangle's upright box: 100 by 20 at 90 degrees gives hw = 10 and hh
// = 50. Rounding outwards plus one pixel lets samples slightly outside the exact edge be visited
// too.
SDL_Rect CpuPicture::Bounds(Rect dst, float rotationDeg) {
    const Vec2 m = dst.Center();
    const float rad = rotationDeg * kPi / 180.f;
    const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float hw = 0.5f * (dst.width * cs + dst.height * sn);
    const float hh = 0.5f * (dst.width * sn + dst.height * cs);
    const int x0 = static_cast<int>(std::floor(m.x - hw)) - 1;
    const int y0 = static_cast<int>(std::floor(m.y - hh)) - 1;
    const int x1 = static_cast<int>(std::ceil(m.x + hw)) + 1;
    const int y1 = static_cast<int>(std::ceil(m.y + hh)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Goes through window pixels and maps each back to a texel position, so enlarging leaves no holes
// and no pixel is blended twice in one call.
void CpuPicture::BlendTurned(SDL_Surface& target, SDL_Rect clip, Rect dst, float rotationDeg,
                             bool flipX, bool flipY, float alpha) const {
    // The tests on dst also guard the divisions by its width and height below.
    if (width_ <= 0 || height_ <= 0 || dst.width <= 0.f || dst.height <= 0.f || alpha <= 0.f) {
        return;
    }
    const SDL_Rect bounds = Bounds(dst, rotationDeg);
    const SDL_Rect surface{0, 0, target.w, target.h};
    SDL_Rect area{}, cut{};
    if (!SDL_IntersectRect(&clip, &surface, &cut) || !SDL_IntersectRect(&cut, &bounds, &area)) {
        return;
    }
    const std::uint32_t fade = ToFixed(alpha);
    const int pw = width_ + 2;
    // From a window pixel's centre to the framed picture's texel coordinates (texel centres
    // at whole numbers): turned back about dst's centre, then scaled; in doubles, as the
    // rows start far from the origin.
    const double rad = static_cast<double>(rotationDeg) * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double cx = dst.x + dst.width * 0.5, cy = dst.y + dst.height * 0.5;
    // Texels per window pixel: 10 texels drawn 40 pixels wide advance 0.25 a pixel.
    double sx = width_ / static_cast<double>(dst.width);
    double sy = height_ / static_cast<double>(dst.height);
    // The picture's middle in framed coordinates. At width 4 the picture is texels 1 to 4, so the
    // middle is 2.5.
    double ox = width_ * 0.5 + 0.5, oy = height_ * 0.5 + 0.5;
    if (flipX) {
        // Distances are measured from the centre, so negating the scale mirrors the picture in
        // place.
        sx = -sx;
    }
    if (flipY) {
        sy = -sy;
    }
    // u = ox + sx * (dx cs + dy sn), v = oy + sy * (-dx sn + dy cs), 16.16 fixed point.
    constexpr double kOne = 65536.0;
    // The change of u and v for one pixel to the right; a quarter texel is stored as 16384.
    const auto stepUx = static_cast<std::int32_t>(std::lround(sx * cs * kOne));
    const auto stepVx = static_cast<std::int32_t>(std::lround(-sy * sn * kOne));
    // A sample also reads the texel to the right and the one below, so indices stop one short of
    // the last: width 4 gives limitU = 5 and ui from 0 to 4.
    const auto limitU = static_cast<std::uint32_t>(pw - 1);
    const auto limitV = static_cast<std::uint32_t>(height_ + 1);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Each row starts from the picture's own left edge, whatever the clip cuts away.
        const double dy = y + 0.5 - cy;
        const double dx = bounds.x + 0.5 - cx;
        // Adding whole steps to a start rounded at the picture's edge gives a pixel the same u and
        // v under any clip; rounding at the clip's edge could differ.
        const std::int32_t skip = area.x - bounds.x;
        auto u = static_cast<std::int32_t>(std::lround((ox + sx * (dx * cs + dy * sn)) * kOne)) +
                 skip * stepUx;
        auto v = static_cast<std::int32_t>(std::lround((oy + sy * (-dx * sn + dy * cs)) * kOne)) +
                 skip * stepVx;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitch);
        // Only the pixels whose samples fall on the picture: a turned picture leaves much of
        // its bounds empty.
        int first = 0, last = area.w - 1;
        // Widened to 64 bits before the shift, so a large picture's limit cannot overflow.
        SpanInside(u, stepUx, static_cast<std::int64_t>(limitU) << 16, first, last);
        SpanInside(v, stepVx, static_cast<std::int64_t>(limitV) << 16, first, last);
        if (first > last) {
            continue;
        }
        u += first * stepUx;
        v += first * stepVx;
        for (int x = area.x + first; x <= area.x + last; ++x, u += stepUx, v += stepVx) {
            // Negative values wrap past the limits too.
            const auto ui = static_cast<std::uint32_t>(u >> 16);
            const auto vi = static_cast<std::uint32_t>(v >> 16);
            if (u < 0 || v < 0 || ui >= limitU || vi >= limitV) {
                continue;
            }
            // t0 points at the upper pair of neighbours, t1 at the pair one framed row below.
            const std::uint32_t* t0 = &pixels_[vi * static_cast<std::uint32_t>(pw) + ui];
            const std::uint32_t* t1 = t0 + pw;
            // The top 8 of the 16 fraction bits are the weight: u = 2.75 gives fx = 192.
            const auto fx = static_cast<std::uint32_t>(u >> 8) & 255u;
            const auto fy = static_cast<std::uint32_t>(v >> 8) & 255u;
            std::uint32_t p = Lerp(Lerp(t0[0], t0[1], fx), Lerp(t1[0], t1[1], fx), fy);
            if (fade < 256u) {
                p = Scale(p, fade);
            }
            const std::uint32_t a = (p >> alphaShift_) & 255u;
            // Zero alpha means zero colour bytes as well, so blending would change nothing.
            if (a == 0u) {
                continue;
            }
            // Premultiplied over: no byte carries into the next (p <= a in each).
            row[x] = p + Scale(row[x], 256u - a);
        }
    }
}

// Takes one texel per pixel without filtering, so the frame is never read.
void CpuPicture::BlendAt(SDL_Surface& target, SDL_Rect clip, int x, int y, float alpha) const {
    if (width_ <= 0 || height_ <= 0 || alpha <= 0.f) {
        return;
    }
    const SDL_Rect placed{x, y, width_, height_};
    const SDL_Rect surface{0, 0, target.w, target.h};
    SDL_Rect cut{}, area{};
    if (!SDL_IntersectRect(&clip, &surface, &cut) || !SDL_IntersectRect(&cut, &placed, &area)) {
        return;
    }
    const std::uint32_t fade = ToFixed(alpha);
    const int pw = width_ + 2;
    for (int row = area.y; row < area.y + area.h; ++row) {
        // The + 1 terms step over the frame, the differences over what was cut away: x = -3 with
        // area.x = 0 starts at framed column 4.
        const std::uint32_t* from =
            &pixels_[static_cast<std::size_t>(row - y + 1) * pw + (area.x - x + 1)];
        auto* to =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                             static_cast<std::ptrdiff_t>(row) * target.pitch) +
            area.x;
        int i = 0;
        const int n = area.w;
#if defined(__SSE2__)
        // The shuffles below take alpha from a pixel's highest lane, which is right only when
        // alpha is the top byte; other layouts use the scalar loop.
        if (alphaShift_ == 24) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i full = _mm_set1_epi16(256);
            const __m128i fade16 = _mm_set1_epi16(static_cast<short>(fade));
            const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
            for (; i + 4 <= n; i += 4) {
                __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
                // Bytes are widened to 16 bits, since products reach 65280.
                __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
                if (fade < 256u) {
                    sLo = _mm_srli_epi16(_mm_mullo_epi16(sLo, fade16), 8);
                    sHi = _mm_srli_epi16(_mm_mullo_epi16(sHi, fade16), 8);
                    // Packed again because the alpha tests and the final sum use s, while sLo and
                    // sHi supply the weights.
                    s = _mm_packus_epi16(sLo, sHi);
                }
                const __m128i alphas = _mm_and_si128(s, alphaBytes);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) {
                    continue;  // all four see-through
                }
                auto* px = reinterpret_cast<__m128i*>(to + i);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xffff) {
                    // At alpha 255 the destination's weight is 1 / 256, which truncates every byte
                    // to 0, so a plain store gives the same result.
                    _mm_storeu_si128(px, s);  // all four opaque
                    continue;
                }
                const __m128i d = _mm_loadu_si128(px);
                // 256 - alpha of each pixel in all four of its 16-bit lanes.
                const __m128i keepLo = _mm_sub_epi16(
                    full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3)));
                const __m128i keepHi = _mm_sub_epi16(
                    full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3)));
                const __m128i dLo =
                    _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLo), 8);
                const __m128i dHi =
                    _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHi), 8);
                // Premultiplied: no byte of the sum passes 255.
                _mm_storeu_si128(px, _mm_add_epi8(s, _mm_packus_epi16(dLo, dHi)));
            }
        }
#endif
        // Finishes the last pixels after the groups of four, or does the whole row where that path
        // is not taken, with the same rounding.
        for (; i < n; ++i) {
            std::uint32_t p = from[i];
            if (fade < 256u) {
                p = Scale(p, fade);
            }
            const std::uint32_t a = (p >> alphaShift_) & 255u;
            if (a == 0u) {
                continue;
            }
            to[i] = a == 255u ? p : p + Scale(to[i], 256u - a);
        }
    }
}

}  // namespace engine
