#pragma once
// Chooses the differences of a scene: edits candidate objects one at a time
// (remove, add an extra, recolour, resize, move, flip, tilt, restyle, change
// a count), repaints only around the edit, keeps the edits whose changed area
// is large, clear and far enough from the others, spreads them over the
// picture and orders them easiest first.

#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Difference.h"
#include "tools/scenegen/lib/Image.h"
#include "tools/scenegen/lib/Rng.h"
#include "tools/scenegen/lib/SceneObject.h"

namespace scenegen {

struct PlanRules {
    int maxDifferences = 15;
    int minDifferences = 12;
    // Polygon area / picture area: 0.00286 of 1024 x 768 is 2250 px, the validator's
    // least outline (about 50 x 50 px on the 1080-wide layout).
    double minAreaShare = 0.00286;
    double maxAreaShare = 0.03;
    int minChangedPixels = 500;  // thin slivers are unfair even inside a big outline
    int minSide = 26;            // changed box at least this wide and tall (outline: 34)
    double minMeanDeltaE = 16;   // over changed pixels
    // Between padded outlines; with the padding on both sides the changed
    // areas themselves stay at least minGap + 2 * pad = 40 px apart.
    double minGap = 26;
    double pad = 7;  // outline padding, pixels: the patch (grown 6) lies inside
};

struct PlannedScene {
    Image top;  // the background picture
    std::vector<Difference> differences;
};

class DifferencePlanner {
public:
    static engine::Result<PlannedScene> Plan(const std::vector<SceneObject>& objects,
                                             const SceneStyle& style, std::uint64_t seed,
                                             const PlanRules& rules, const std::string& sceneName);
};

}  // namespace scenegen
