/*
 * Keeps the one shared set of object kinds, finds a kind by name, and does the placement geometry
 * for objects. Shared() fills the map from the four register functions on its first call and hands
 * it out as const from then on. ApplyTransform puts a cairo context into an object's local frame,
 * while Footprint works out which pixels that frame can reach. Both must therefore use the same
 * centre, rotation and scale.
 */
#include "tools/scenegen/lib/ObjectLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenegen {

const ObjectLibrary& ObjectLibrary::Shared() {
    static const ObjectLibrary lib = [] {
        ObjectLibrary l;
        RegisterBackdrops(l);
        RegisterFurnitureObjects(l);
        RegisterHomeObjects(l);
        RegisterOutdoorObjects(l);
        return l;
    }();
    return lib;
}

const ObjectKind* ObjectLibrary::Find(const std::string& kind) const {
    auto it = kinds_.find(kind);
    // Map nodes do not move, so the pointer stays valid while further kinds are added.
    return it == kinds_.end() ? nullptr : &it->second;
}

std::vector<std::string> ObjectLibrary::Kinds() const {
    std::vector<std::string> out;
    for (const auto& [name, k] : kinds_)
        out.push_back(name);
    return out;
}

void ObjectLibrary::ApplyTransform(cairo_t* cr, const SceneObject& o) {
    const double cy = o.y - o.h * o.scale / 2;
    // Cairo applies these to points last to first: anchor to box centre, scale and flip, rotation,
    // canvas position.
    cairo_translate(cr, o.x, cy);
    cairo_rotate(cr, o.rot * std::numbers::pi / 180);
    cairo_scale(cr, o.flip ? -o.scale : o.scale, o.scale);
    cairo_translate(cr, 0, o.h / 2);
}

IRect ObjectLibrary::Footprint(const SceneObject& o, const SceneStyle& style,
                               const ObjectLibrary& lib) {
    const IRect canvas{0, 0, style.width, style.height};
    if (o.role == Role::Backdrop)
        return canvas;
    const ObjectKind* k = lib.Find(o.kind);
    const double pad = (k ? k->pad : 6) + 2;
    // Corners of the local box through the transform.
    const double a = o.rot * std::numbers::pi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    const double hw = (o.w / 2 + pad) * o.scale, hh = (o.h / 2 + pad) * o.scale;
    const double cx = o.x, cy = o.y - o.h * o.scale / 2;
    // Half extents of the rotated box; at 90 degrees hw and hh swap.
    const double ex = std::abs(hw * ca) + std::abs(hh * sa);
    const double ey = std::abs(hw * sa) + std::abs(hh * ca);
    double x0 = cx - ex, x1 = cx + ex, y0 = cy - ey, y1 = cy + ey;
    const double sw = o.w * o.scale;
    if (o.shadow == ShadowKind::Ground) {
        // Contact shadow ellipse and the faint cast to the lower right.
        x0 = std::min(x0, o.x - sw * 0.62);
        x1 = std::max(x1, o.x + sw * 0.7 + 10);
        y1 = std::max(y1, o.y + std::max(6.0, sw * 0.09) + 4);
        x1 += 10;
    } else if (o.shadow == ShadowKind::Drop) {
        x1 += 20;
        y1 += 22;
        x0 -= 4;
        y0 -= 4;
    }
    IRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
    return r.Intersect(canvas);
}

}  // namespace scenegen
