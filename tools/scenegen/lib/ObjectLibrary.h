#pragma once
// The shared library of parametric objects: each kind draws itself from a
// SceneObject in its local frame (anchor at the bottom centre, y down) and
// says which kinds of difference suit it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/scenegen/lib/Image.h"
#include "tools/scenegen/lib/Painter.h"
#include "tools/scenegen/lib/SceneObject.h"

namespace scenegen {

struct ObjectKind {
    using DrawFn = std::function<void(Painter&, const SceneObject&, const SceneStyle&)>;
    DrawFn draw;
    bool flippable = false;          // looks different mirrored (handles, animals, vehicles)
    int styles = 1;                  // number of pattern styles it knows (style 0..styles-1)
    int minCount = 1, maxCount = 1;  // count range when it repeats parts
    bool recolour = true;
    bool tiltable = false;
    double pad = 6;  // how far the drawing may spill outside its box (strokes, flames)
    // Which colour a recolour changes (1 = c1, 2 = c2) and the part's word in
    // the difference name ("pot" gives "red_plant_pot"); empty = the whole object.
    int recolourSlot = 1;
    const char* recolourPart = "";
};

class ObjectLibrary {
public:
    // The library with every kind registered.
    static const ObjectLibrary& Shared();

    void Add(const std::string& kind, ObjectKind k) { kinds_[kind] = std::move(k); }
    const ObjectKind* Find(const std::string& kind) const;
    std::vector<std::string> Kinds() const;

    // Pixel box an object (with its shadow) may touch, clamped to the canvas.
    static IRect Footprint(const SceneObject& o, const SceneStyle& style, const ObjectLibrary& lib);
    // Sets up the object's local frame on `cr` (anchor, centre rotation, flip, scale).
    static void ApplyTransform(cairo_t* cr, const SceneObject& o);

private:
    std::map<std::string, ObjectKind> kinds_;
};

// Kind groups register themselves into a library.
void RegisterHomeObjects(ObjectLibrary& lib);
void RegisterFurnitureObjects(ObjectLibrary& lib);
void RegisterOutdoorObjects(ObjectLibrary& lib);
void RegisterBackdrops(ObjectLibrary& lib);

}  // namespace scenegen
