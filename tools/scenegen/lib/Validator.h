#pragma once
// Checks a scene the way a player meets it: the bottom picture (background
// plus every patch) against the top picture (the background). Every changed
// pixel must lie inside some difference's outline, every outline must hold a
// visible change, no two outlines may touch, and no patch shows its edge.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/scenegen/lib/SceneFile.h"

namespace scenegen {

struct ValidationRules {
    int minChangedPixels = 200;  // inside one outline
    double minMeanDeltaE = 8;    // over the changed pixels inside one outline
    int maxVertices = 16;
    // Fair on a phone, which shows the whole picture across its width whatever its
    // pixel count: for the game's 1024 x 768 pictures (drawn 810 px tall on the
    // 1080-wide layout, 1.055 x) an outline of at least 2250 px and 34 px a side,
    // about 2500 px and 36 px there, roughly a fingertip.
    double minOutlineShare = 2250.0 / (1024 * 768);  // of the picture's area
    double minOutlineSideShare = 34.0 / 768;         // of the picture's height
    // A pixel whose channels all differ by this much or less counts as unchanged
    // (compositing a faded margin rounds by a level here and there).
    int noise = 2;
    // Laid over the picture, a patch's outermost drawn pixels may differ from it
    // by this many levels at most, and a visible change must stay `minMargin`
    // pixels inside the patch's drawn edge: otherwise its border shows.
    int rimTolerance = 4;
    int minMargin = 3;
};

struct ValidationReport {
    std::vector<std::string> problems;  // "scene x: difference y: ..."
    bool Ok() const { return problems.empty(); }
};

class Validator {
public:
    static ValidationReport Check(const SceneData& scene, const ValidationRules& rules = {});
    static ValidationReport CheckDir(const std::filesystem::path& dir,
                                     const ValidationRules& rules = {});
    // The bottom picture: background with every patch drawn at its place.
    static Image Bottom(const SceneData& scene);
    // Problems of one patch's edge over `top` ("rim ..." / "margin ..."), empty when seamless.
    static std::vector<std::string> CheckEdge(const Difference& d, const Image& top,
                                              const ValidationRules& rules = {});
};

}  // namespace scenegen
