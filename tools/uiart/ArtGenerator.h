#pragma once
// Writes the UI art: one PNG per catalogue item and "atlas.json" describing them
// (name, file, size, nine-slice borders, tintable), plus an optional contact
// sheet for people to look at. Output depends only on the catalogue, so two runs
// give identical bytes.

#include <filesystem>

#include "engine/core/Error.h"
#include "tools/uiart/ArtItem.h"

namespace uiart {

class ArtGenerator {
public:
    // The whole catalogue in a fixed order.
    static ArtList Catalog();

    // Draws every item into `outDir` (created when missing) and writes atlas.json.
    static engine::Result<void> Generate(const ArtList& items, const std::filesystem::path& outDir);

    // A labelled grid of every item on a neutral background.
    static engine::Result<void> WriteContactSheet(const ArtList& items,
                                                  const std::filesystem::path& file);

    static constexpr const char* kAtlasFile = "atlas.json";
};

}  // namespace uiart
