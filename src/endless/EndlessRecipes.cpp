/*
 * Loads the scene recipes of a folder as templates and derives one recipe from a seed. ForSeed
 * depends only on the seed and on the order of the templates, which Load fixes by sorting.
 */
#include "src/endless/EndlessRecipes.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace quorvane::endless {

engine::Result<EndlessRecipes> EndlessRecipes::Load(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            files.push_back(e.path());
        }
    }
    if (ec) {
        return engine::Fail("cannot list " + dir.string() + ": " + ec.message());
    }
    // Directory order is unspecified, and ForSeed picks by index, so unsorted files would give
    // another scene for the same seed.
    std::sort(files.begin(), files.end());
    std::vector<scenegen::Recipe> templates;
    for (const auto& f : files) {
        auto r = scenegen::Recipe::Load(f);
        if (!r) {
            return std::unexpected(r.error());
        }
        templates.push_back(std::move(*r));
    }
    if (templates.empty()) {
        return engine::Fail("no scene recipes in " + dir.string());
    }
    return EndlessRecipes(std::move(templates));
}

EndlessRecipes::EndlessRecipes(std::vector<scenegen::Recipe> templates)
    : templates_(std::move(templates)) {}

scenegen::Recipe EndlessRecipes::ForSeed(std::uint64_t seed) const {
    // A fixed engine, not the library's default: the same seed on every build.
    std::mt19937_64 draw(seed);
    // The template is drawn first and the layout seed second; swapping them would change every
    // scene. The modulo needs a non-empty list.
    scenegen::Recipe r = templates_[draw() % templates_.size()];
    // Gives 1 to 1,000,000,000: a remainder of 0 becomes 1.
    r.seed = draw() % 1'000'000'000ULL + 1;
    r.options["layout"] = "free";  // a template's hand-made layout would repeat a shipped scene
    r.name = fmt::format("endless_{}", seed);
    return r;
}

}  // namespace quorvane::endless
