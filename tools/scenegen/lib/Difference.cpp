#include "tools/scenegen/lib/Difference.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/scenegen/lib/Color.h"

namespace scenegen {

ChangeMask DifferenceMath::Compare(const Image& a, const Image& b, const IRect& areaIn) {
    ChangeMask m;
    const IRect area = areaIn.Intersect({0, 0, a.Width(), a.Height()});
    if (area.Empty())
        return m;
    a.Flush();
    b.Flush();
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
    m.box = {x0, y0, x1 + 1, y1 + 1};
    m.on.assign(static_cast<std::size_t>(m.box.Width()) * m.box.Height(), 0);
    double sum = 0;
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
        pts.push_back({static_cast<double>(left), static_cast<double>(y)});
        pts.push_back({static_cast<double>(left), static_cast<double>(y + 1)});
        pts.push_back({static_cast<double>(right + 1), static_cast<double>(y)});
        pts.push_back({static_cast<double>(right + 1), static_cast<double>(y + 1)});
    }
    Polygon hull = Geometry::ConvexHull(std::move(pts));
    Polygon out = Geometry::Reduce(Geometry::Pad(hull, pad), maxVertices);
    for (Pt& p : out) {
        p.x = std::clamp(std::round(p.x * 10) / 10, 0.0, static_cast<double>(width));
        p.y = std::clamp(std::round(p.y * 10) / 10, 0.0, static_cast<double>(height));
    }
    return out;
}

Image DifferenceMath::Patch(const Image& bottom, const ChangeMask& m) {
    Image patch = bottom.Crop(m.box);
    for (int y = 0; y < m.box.Height(); ++y) {
        std::uint32_t* row = patch.MutableRow(y);
        for (int x = 0; x < m.box.Width(); ++x) {
            if (!m.on[static_cast<std::size_t>(y) * m.box.Width() + x])
                row[x] = 0;
        }
    }
    patch.MarkDirty();
    return patch;
}

}  // namespace scenegen
