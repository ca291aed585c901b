#pragma once
// One drawable thing of a scene: a kind from the object library plus the
// parameters that kind reads. The composer lays these out back to front; the
// difference planner copies and edits them to make the bottom picture.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/scenegen/lib/Color.h"

namespace scenegen {

enum class ShadowKind {
    None,    // clouds, birds, flat backdrops
    Ground,  // stands on a floor, table or shelf: soft contact shadow at its base
    Drop,    // hangs on a wall: offset blurred shadow cast on the wall behind
};

enum class Role {
    Backdrop,   // full-picture layer drawn straight onto the canvas, never changed
    Decor,      // scenery that never becomes a difference (big furniture, framing)
    Candidate,  // may be removed, recoloured, resized, moved, flipped, restyled
    Extra,      // absent from the top picture; a difference may add it
};

struct SceneObject {
    std::string kind;        // object library key, e.g. "mug"
    std::string label;       // what a player calls it, used in difference names ("mug", "vase")
    std::string countLabel;  // what `count` counts ("flowers" in a vase); empty = label
    // Anchor: the bottom centre of the object in picture pixels (y down); the
    // kind draws inside [-w/2, w/2] x [-h, 0] around it before scale/rotation.
    double x = 0, y = 0, w = 60, h = 60;
    double scale = 1;
    double rot = 0;  // degrees, about the object's centre
    bool flip = false;
    Color c1, c2, c3;  // main colour, accent, detail
    int style = 0;     // pattern switch: 0 plain, 1 stripes, 2 dots (kinds define more)
    int count = 1;     // repeated parts (books, fruit, leaves, flowers)
    std::uint32_t seed = 0;
    ShadowKind shadow = ShadowKind::Ground;
    Role role = Role::Decor;
    bool hidden = false;  // extras start hidden; a difference shows one
    double moveRange =
        0;  // how far (px) it may slide sideways and still sit right; 0 = never moved
    // Backdrop parameters (horizon height, layer index, ...).
    std::vector<double> params;
};

// Everything the renderer needs besides the objects.
struct SceneStyle {
    int width = 1024, height = 768;
    Color shadow = Color::Rgb8(40, 30, 50);  // tone of cast shadows
    double shadowStrength = 0.32;
    bool night = false;
};

}  // namespace scenegen
