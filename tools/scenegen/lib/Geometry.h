#pragma once
// Plane geometry for difference outlines: hulls of changed pixels, padding,
// vertex reduction, and the tests the validator needs (containment,
// intersection, distance). Points are picture pixels, y down.

#include <vector>

namespace scenegen {

struct Pt {
    double x = 0, y = 0;
};

using Polygon = std::vector<Pt>;

class Geometry {
public:
    // Convex hull, counter-clockwise in y-down pixels read as a math plane;
    // collinear points dropped. Fewer than three distinct points give them back.
    static Polygon ConvexHull(std::vector<Pt> points);
    // Grows a convex polygon outward by `pad` (Minkowski sum with a 16-gon).
    static Polygon Pad(const Polygon& convex, double pad);
    // Fewest-area-growth edge removal until at most `maxVertices` remain; the
    // result still encloses the input.
    static Polygon Reduce(const Polygon& convex, int maxVertices);

    static double Area(const Polygon& p);  // absolute
    static Pt Centroid(const Polygon& p);
    static bool Contains(const Polygon& p, Pt q);  // even-odd rule, any simple polygon
    static bool Intersect(const Polygon& a,
                          const Polygon& b);  // edges cross or one inside the other
    static double Distance(const Polygon& a, const Polygon& b);  // 0 when they intersect
};

}  // namespace scenegen
