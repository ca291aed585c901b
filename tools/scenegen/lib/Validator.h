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
