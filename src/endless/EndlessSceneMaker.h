#pragma once
// Makes the endless scene of a seed the way the content build makes the shipped
// ones: the recipe of the seed through the scene generator (which writes the
// scene folder and runs the validator on it), then the bundle packer. Runs on a
// worker thread; touches nothing but its own folder below `workDir`.

#include <cstdint>
#include <filesystem>

#include "engine/core/Error.h"
#include "src/endless/EndlessRecipes.h"
#include "src/endless/EndlessScene.h"

namespace quorvane::endless {

class EndlessSceneMaker {
public:
    // A failure (the validator refused the scene, a write failed) is a value.
    static engine::Result<EndlessScene> Make(const EndlessRecipes& recipes, std::uint64_t seed,
                                             const std::filesystem::path& workDir);
};

}  // namespace quorvane::endless
