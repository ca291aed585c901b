/*
 * Computes with polygons held as plain point lists whose last vertex joins the first. On the
 * building side, ConvexHull makes a convex outline, Pad grows one by taking the hull of shifted
 * points, and Reduce trims vertices by extending edges outward. On the testing side, Distance
 * relies on Intersect, which relies on SegmentsCross and Contains. There is no shared state.
 */
#include "tools/scenegen/lib/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace scenegen {
namespace {

// Twice the signed area of triangle o, a, b: positive for an anticlockwise turn with y read as up,
// zero for points in line. (0,0), (1,0), (0,1) gives 1.
double Cross(Pt o, Pt a, Pt b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsCross(Pt p1, Pt p2, Pt q1, Pt q2) {
    // Near-zero products count as zero and go on to the onSeg tests below, where touching or
    // overlapping segments count as crossing.
    auto side = [](double v) { return (v > 1e-9) - (v < -1e-9); };
    const int d1 = side(Cross(q1, q2, p1)), d2 = side(Cross(q1, q2, p2));
    const int d3 = side(Cross(p1, p2, q1)), d4 = side(Cross(p1, p2, q2));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    auto onSeg = [](Pt a, Pt b, Pt c) {
        return std::min(a.x, b.x) - 1e-9 <= c.x && c.x <= std::max(a.x, b.x) + 1e-9 &&
               std::min(a.y, b.y) - 1e-9 <= c.y && c.y <= std::max(a.y, b.y) + 1e-9;
    };
    if (d1 == 0 && onSeg(q1, q2, p1))
        return true;
    if (d2 == 0 && onSeg(q1, q2, p2))
        return true;
    if (d3 == 0 && onSeg(p1, p2, q1))
        return true;
    if (d4 == 0 && onSeg(p1, p2, q2))
        return true;
    return false;
}

double PointSegment(Pt p, Pt a, Pt b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is where p falls along the segment, clamped to its ends. For p (5,3) and the segment (0,0)
    // to (4,0), t is 1.25, clamped to 1, and the distance is sqrt(10). A segment of zero length
    // uses a.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Where the line through a0-a1 meets the line through b0-b1.
bool LineMeet(Pt a0, Pt a1, Pt b0, Pt b1, Pt& out) {
    const double d = (a1.x - a0.x) * (b1.y - b0.y) - (a1.y - a0.y) * (b1.x - b0.x);
    if (std::abs(d) < 1e-12)
        return false;
    const double t = ((b0.x - a0.x) * (b1.y - b0.y) - (b0.y - a0.y) * (b1.x - b0.x)) / d;
    out = {a0.x + t * (a1.x - a0.x), a0.y + t * (a1.y - a0.y)};
    return true;
}

}  // namespace

Polygon Geometry::ConvexHull(std::vector<Pt> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(
        std::unique(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x == b.x && a.y == b.y; }),
        pts.end());
    if (pts.size() < 3)
        return pts;
    Polygon hull(2 * pts.size());
    std::size_t k = 0;
    for (const Pt& p : pts) {
        // Popping on zero as well as on a right turn drops collinear points. Points all on one
        // line come back as just the two ends.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // t keeps the upper chain from popping the lower one. The walk back ends by pushing the first
    // point again, which the resize removes.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    return hull;
}

Polygon Geometry::Pad(const Polygon& convex, double pad) {
    // A 16-gon of circumradius pad/cos(pi/16) has inradius pad, so every point
    // of the input gets at least `pad` of clearance.
    const double r = pad / std::cos(std::numbers::pi / 16);
    std::vector<Pt> pts;
    pts.reserve(convex.size() * 16);
    for (const Pt& p : convex) {
        for (int k = 0; k < 16; ++k) {
            // The half step turns flat sides, not corners, to the right, left, top and bottom, so
            // an upright box grows by exactly pad there.
            const double a = (k + 0.5) * std::numbers::pi / 8;
            pts.push_back({p.x + r * std::cos(a), p.y + r * std::sin(a)});
        }
    }
    return ConvexHull(std::move(pts));
}

Polygon Geometry::Reduce(const Polygon& convex, int maxVertices) {
    Polygon p = convex;
    while (static_cast<int>(p.size()) > maxVertices && p.size() > 3) {
        const std::size_t n = p.size();
        double bestArea = std::numeric_limits<double>::infinity();
        std::size_t best = n;
        Pt bestPt{};
        // Removing edge (i, i+1): extend edges (i-1, i) and (i+1, i+2) to meet.
        for (std::size_t i = 0; i < n; ++i) {
            const Pt& a0 = p[(i + n - 1) % n];
            const Pt& a1 = p[i];
            const Pt& b0 = p[(i + 1) % n];
            const Pt& b1 = p[(i + 2) % n];
            Pt m;
            if (!LineMeet(a0, a1, b1, b0, m))
                continue;
            // The meeting point must lie beyond a1 and beyond b0 (outside).
            const double ta = (m.x - a0.x) * (a1.x - a0.x) + (m.y - a0.y) * (a1.y - a0.y);
            const double la = (a1.x - a0.x) * (a1.x - a0.x) + (a1.y - a0.y) * (a1.y - a0.y);
            const double tb = (m.x - b1.x) * (b0.x - b1.x) + (m.y - b1.y) * (b0.y - b1.y);
            const double lb = (b0.x - b1.x) * (b0.x - b1.x) + (b0.y - b1.y) * (b0.y - b1.y);
            if (ta < la || tb < lb)
                continue;
            const double added = std::abs(Cross(a1, m, b0)) / 2;
            if (added < bestArea) {
                bestArea = added;
                best = i;
                bestPt = m;
            }
        }
        // No edge can go, as with a rectangle, where the neighbours of each edge are parallel. The
        // result then keeps more than maxVertices points.
        if (best == n)
            break;
        Polygon next;
        next.reserve(n - 1);
        for (std::size_t i = 0; i < n; ++i) {
            // The new corner replaces vertex best and the one after it is dropped, which is vertex
            // 0 when best is the last.
            if (i == best) {
                next.push_back(bestPt);
            } else if (i != (best + 1) % n) {
                next.push_back(p[i]);
            }
        }
        p = std::move(next);
    }
    return p;
}

double Geometry::Area(const Polygon& p) {
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return std::abs(s) / 2;
}

Pt Geometry::Centroid(const Polygon& p) {
    // The plain mean of the vertices, not weighted by area; an empty polygon gives (0,0).
    Pt c{};
    for (const Pt& q : p) {
        c.x += q.x;
        c.y += q.y;
    }
    if (!p.empty()) {
        c.x /= static_cast<double>(p.size());
        c.y /= static_cast<double>(p.size());
    }
    return c;
}

bool Geometry::Contains(const Polygon& p, Pt q) {
    bool inside = false;
    for (std::size_t i = 0, n = p.size(), j = n - 1; i < n; j = i++) {
        const Pt& a = p[i];
        const Pt& b = p[j];
        // An edge counts only if its ends lie on different sides of q's row. This passes over
        // horizontal edges, so the division can't meet zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool Geometry::Intersect(const Polygon& a, const Polygon& b) {
    if (a.empty() || b.empty())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]))
                return true;
        }
    }
    // With no edges crossing, the polygons are apart or nested, so one vertex of each settles it.
    return Contains(a, b[0]) || Contains(b, a[0]);
}

double Geometry::Distance(const Polygon& a, const Polygon& b) {
    if (Intersect(a, b))
        return 0;
    // Between separate polygons the shortest distance is found at a vertex of one of them, so
    // vertex-to-edge distances both ways are enough. An empty polygon leaves infinity.
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            d = std::min(d, PointSegment(a[i], b[j], b[(j + 1) % b.size()]));
            d = std::min(d, PointSegment(b[j], a[i], a[(i + 1) % a.size()]));
        }
    }
    return d;
}

}  // namespace scenegen
