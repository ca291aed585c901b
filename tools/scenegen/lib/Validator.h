#pragma once
// Checks a scene the way a player meets it: the bottom picture (background
// plus every patch) against the top picture (the background). Every changed
// pixel must lie inside some difference's outline, every outline must hold a
// visible change, and no two outlines may touch.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/scenegen/lib/SceneFile.h"

namespace scenegen {

struct ValidationRules {
    int minChangedPixels = 200;  // inside one outline
    double minMeanDeltaE = 8;    // over the changed pixels inside one outline
    int maxVertices = 16;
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
};

}  // namespace scenegen
