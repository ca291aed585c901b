#pragma once
// How alike two scenes of a theme look at a glance: their top pictures shrunk
// to 64 x 48, the broad bands (sky, wall, floor) taken out and the contrast
// evened, so that a recolour of one layout still scores as the same place while
// another arrangement of things scores far apart.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Image.h"

namespace scenegen {

struct LikenessPair {
    std::string theme, a, b;
    double distance = 0;  // mean absolute difference of the signatures, in levels
};

class SceneLikeness {
public:
    static constexpr int kWidth = 64, kHeight = 48;
    // Two scenes of a theme closer than this are one layout seen twice.
    static constexpr double kMinDistance = 17;

    // Luminance at kWidth x kHeight minus its local mean (13 x 13 cells),
    // scaled to a spread of 40 levels.
    static std::vector<float> Signature(const Image& picture);
    static double Distance(const std::vector<float>& a, const std::vector<float>& b);
    // The closest pair of each theme among scene folders (theme from scene.json),
    // sorted by theme; themes with one scene are left out.
    static engine::Result<std::vector<LikenessPair>> MostAlike(
        const std::vector<std::filesystem::path>& sceneDirs);
};

}  // namespace scenegen
