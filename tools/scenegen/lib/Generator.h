#pragma once
// Recipe to scene folder: compose, plan the differences, write, validate.
// The batch form runs recipes on worker threads and skips scenes whose
// scene.json is newer than both the recipe and the generator itself.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Recipe.h"

namespace scenegen {

struct GenerateStats {
    int generated = 0;
    int skipped = 0;
    std::vector<std::string> failures;  // one line per failed scene
};

class Generator {
public:
    // Writes <out>/<recipe.name>/ and validates it; a failure removes scene.json.
    static engine::Result<void> Generate(const Recipe& recipe, const std::filesystem::path& out);
    // All *.json recipes of a folder, sorted by name; jobs < 1 means one per core (at least 2).
    static GenerateStats GenerateAll(const std::filesystem::path& recipes,
                                     const std::filesystem::path& out, int jobs, bool force,
                                     const std::filesystem::path& generatorBinary);
};

}  // namespace scenegen
