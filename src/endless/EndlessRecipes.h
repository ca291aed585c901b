#pragma once
// The recipes endless scenes are drawn from: the shipped scene recipes serve as
// templates (theme, palette, composer parameters), and a seed picks one of
// them and a fresh layout seed, so the same seed always gives the same recipe.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Recipe.h"

namespace quorvane::endless {

class EndlessRecipes {
public:
    // Every *.json recipe of the folder, in name order; none is a failure.
    static engine::Result<EndlessRecipes> Load(const std::filesystem::path& dir);
    explicit EndlessRecipes(std::vector<scenegen::Recipe> templates);

    scenegen::Recipe ForSeed(std::uint64_t seed) const;
    std::size_t Count() const { return templates_.size(); }

private:
    std::vector<scenegen::Recipe> templates_;
};

}  // namespace quorvane::endless
