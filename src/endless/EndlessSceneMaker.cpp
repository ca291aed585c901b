/*
 * Turns a seed into a packed scene bundle: the recipe is drawn into a scene folder, packed into
 * the bundles folder, and the scene folder is removed again. Each stage ends the run with its
 * error, so a returned scene has passed them all.
 */
#include "src/endless/EndlessSceneMaker.h"

#include "src/endless/CairoLibrary.h"
#include "tools/bundlepack/lib/Packer.h"
#include "tools/scenegen/lib/Generator.h"

namespace quorvane::endless {

engine::Result<EndlessScene> EndlessSceneMaker::Make(const EndlessRecipes& recipes,
                                                     std::uint64_t seed,
                                                     const std::filesystem::path& workDir) {
    if (!CairoLibrary::Available()) {
        return engine::Fail("endless scenes cannot be drawn without cairo");
    }
    const scenegen::Recipe recipe = recipes.ForSeed(seed);
    const std::filesystem::path scenes = workDir / "scenes";
    const std::filesystem::path bundles = workDir / "bundles";
    std::error_code ec;
    std::filesystem::create_directories(scenes, ec);
    std::filesystem::create_directories(bundles, ec);
    // The generator validates what it wrote and leaves no scene.json when refused.
    auto made = scenegen::Generator::Generate(recipe, scenes);
    if (!made) {
        // A refused scene may leave files behind, and they would pile up as further seeds are
        // tried.
        std::filesystem::remove_all(scenes / recipe.name, ec);
        return std::unexpected(made.error());
    }
    auto packed = bundlepack::Packer::Pack(
        {.sceneDir = scenes / recipe.name, .outDirs = {bundles}, .name = recipe.name});
    // Removed before the result is checked, so a failed packing cleans up too.
    std::filesystem::remove_all(scenes / recipe.name, ec);
    if (!packed) {
        return std::unexpected(packed.error());
    }
    return EndlessScene{.seed = seed,
                        .name = recipe.name,
                        .theme = recipe.theme,
                        .bundle = bundles / recipe.name,
                        .validated = true};
}

}  // namespace quorvane::endless
