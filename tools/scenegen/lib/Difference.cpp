/*
 * Finds the pixels that differ between two pictures and derives from them the shape and the sprite
 * of a difference. Compare yields a mask whose box tightly encloses the changed pixels; Outline
 * and Patch both work from that mask. Boxes are half-open, with x1 and y1 one past the last pixel.
 * Pixels are read and written directly in the images' memory, which is why drawing is flushed
 * before reading and the new image is marked dirty after writing.
 */
#include "tools/scenegen/lib/Difference.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/scenegen/lib/Color.h"

namespace scenegen {

ChangeMask DifferenceMath::Compare(const Image& a, const Image& b, const IRect& areaIn) {
    ChangeMask m;
    // The area is cut to picture `a` alone, so `b` must cover at least the same part.
    const IRect area = areaIn.Intersect({0, 0, a.Width(), a.Height()});
    if (area.Empty())
        return m;
    a.Flush();
    b.Flush();
    // Inverted start values: the first changed pixel sets all four bounds, and x1 still at -1
    // means that none was found.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = -1, y1 = -1;
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint32_t* ra = a.Row(y);
        const std::uint32_t* rb = b.Row(y);
        for (int x = area.x0; x < area.x1; ++x) {
            if (ra[x] != rb[x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
        return m;
    // Changed columns 10 to 14 become x0 = 10, x1 = 15, a width of 5.
    m.box = {x0, y0, x1 + 1, y1 + 1};
    m.on.assign(static_cast<std::size_t>(m.box.Width()) * m.box.Height(), 0);
    double sum = 0;
    // A second pass is needed because the mask is sized by the box, which is known only after the
    // first.
    for (int y = m.box.y0; y < m.box.y1; ++y) {
        const std::uint32_t* ra = a.Row(y);
        const std::uint32_t* rb = b.Row(y);
        for (int x = m.box.x0; x < m.box.x1; ++x) {
            if (ra[x] == rb[x])
                continue;
            m.on[static_cast<std::size_t>(y - m.box.y0) * m.box.Width() + (x - m.box.x0)] = 1;
            ++m.count;
            const Rgba8 pa = Unpack(ra[x]), pb = Unpack(rb[x]);
            sum += Color::DeltaE(LabOf8(pa.r, pa.g, pa.b), LabOf8(pb.r, pb.g, pb.b));
        }
    }
    // The mean runs over changed pixels only, so unchanged ones in the box don't dilute it.
    m.meanDeltaE = m.count ? sum / m.count : 0;
    return m;
}

Polygon DifferenceMath::Outline(const ChangeMask& m, double pad, int maxVertices, int width,
                                int height) {
    // The hull of pixel squares is the hull of the outer corners of each row's
    // leftmost and rightmost changed pixels.
    std::vector<Pt> pts;
    for (int y = m.box.y0; y < m.box.y1; ++y) {
        int left = -1, right = -1;
        for (int x = m.box.x0; x < m.box.x1; ++x) {
            if (m.At(x, y)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (left < 0)
            continue;
        // A row y = 7 changed from x = 3 to 5 adds the corners (3,7), (3,8), (6,7) and (6,8).
        pts.push_back({static_cast<double>(left), static_cast<double>(y)});
        pts.push_back({static_cast<double>(left), static_cast<double>(y + 1)});
        pts.push_back({static_cast<double>(right + 1), static_cast<double>(y)});
        pts.push_back({static_cast<double>(right + 1), static_cast<double>(y + 1)});
    }
    Polygon hull = Geometry::ConvexHull(std::move(pts));
    // Reducing after padding makes the vertex limit hold for the final outline. Coordinates are
    // then rounded to tenths and clamped to the picture.
    Polygon out = Geometry::Reduce(Geometry::Pad(hull, pad), maxVertices);
    for (Pt& p : out) {
        p.x = std::clamp(std::round(p.x * 10) / 10, 0.0, static_cast<double>(width));
        p.y = std::clamp(std::round(p.y * 10) / 10, 0.0, static_cast<double>(height));
    }
    return out;
}

DifferenceMath::SeamlessPatch DifferenceMath::Patch(const Image& top, const Image& bottom,
                                                    const ChangeMask& m, int grow, int feather) {
    SeamlessPatch out;
    // Near the picture's edge the margin is cut off, so the sprite can be narrower on that side.
    out.box = m.box.Grow(grow).Intersect({0, 0, top.Width(), top.Height()});
    if (m.box.Empty() || out.box.Empty())
        return out;
    const int bw = out.box.Width(), bh = out.box.Height();
    // Squared distance to the nearest changed pixel, looked up within `grow`.
    const int far = (grow + 1) * (grow + 1);
    std::vector<int> dist2(static_cast<std::size_t>(bw) * bh, far);
    for (int y = m.box.y0; y < m.box.y1; ++y) {
        for (int x = m.box.x0; x < m.box.x1; ++x) {
            if (!m.At(x, y))
                continue;
            for (int dy = -grow; dy <= grow; ++dy) {
                const int yy = y + dy - out.box.y0;
                if (yy < 0 || yy >= bh)
                    continue;
                for (int dx = -grow; dx <= grow; ++dx) {
                    const int xx = x + dx - out.box.x0;
                    if (xx < 0 || xx >= bw)
                        continue;
                    int& d = dist2[static_cast<std::size_t>(yy) * bw + xx];
                    // Each changed pixel stamps its distance on its neighbourhood and the smallest
                    // wins. With grow 6 the start value is 49, so a corner offset of 6,6 (72)
                    // leaves it alone.
                    d = std::min(d, dx * dx + dy * dy);
                }
            }
        }
    }
    top.Flush();
    bottom.Flush();
    out.image = Image(bw, bh);
    const int solid = grow - feather;  // opaque out to this distance
    for (int y = 0; y < bh; ++y) {
        const std::uint32_t* rt = top.Row(out.box.y0 + y) + out.box.x0;
        const std::uint32_t* rb = bottom.Row(out.box.y0 + y) + out.box.x0;
        std::uint32_t* row = out.image.MutableRow(y);
        for (int x = 0; x < bw; ++x) {
            const int d2 = dist2[static_cast<std::size_t>(y) * bw + x];
            // Drops the corners of the stamped square as well, which gives the margin a round
            // edge.
            if (d2 >= far || d2 > grow * grow) {
                row[x] = 0;
                continue;
            }
            // Outside the changed pixels the two pictures agree (or differ by
            // noise only), so the margin is drawn in the top picture's colours.
            if (d2 == 0) {
                // Only changed pixels are read from `bottom`, so its content elsewhere doesn't
                // reach the sprite.
                row[x] = rb[x];
                continue;
            }
            if (d2 <= solid * solid) {
                row[x] = rt[x];
                continue;
            }
            // The outer margin fades from opaque to nothing.
            const double d = std::sqrt(static_cast<double>(d2));
            // With grow 6 and feather 2, distance 5 gives (7 - 5) / 3, alpha 170, and distance 6
            // gives 1 / 3, alpha 85. Up to distance 4 the margin is opaque.
            const double a = std::clamp((grow + 1 - d) / (feather + 1), 0.0, 1.0);
            const int alpha = static_cast<int>(std::lround(a * 255));
            const Rgba8 c = Unpack(rt[x]);
            // The image stores premultiplied colour, so each channel is scaled by alpha; adding
            // 127 rounds the division to nearest.
            auto pre = [alpha](int v) {
                return static_cast<std::uint32_t>((v * alpha + 127) / 255);
            };
            row[x] = (static_cast<std::uint32_t>(alpha) << 24) | (pre(c.r) << 16) |
                     (pre(c.g) << 8) | pre(c.b);
        }
    }
    out.image.MarkDirty();
    return out;
}

}  // namespace scenegen
