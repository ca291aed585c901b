#pragma once
// Renders every sound of the SoundBook, masters it and writes "<name>.wav"
// (16-bit PCM, mono, 44.1 kHz) into a folder. Same input, same bytes.

#include <filesystem>
#include <vector>

#include "engine/core/Error.h"
#include "tools/soundgen/SoundBook.h"

namespace soundgen {

class SoundGenerator {
public:
    // Rendered and mastered samples of one recipe.
    static std::vector<float> Render(const SoundRecipe& recipe);
    static engine::Result<void> Generate(const std::vector<SoundRecipe>& book,
                                         const std::filesystem::path& outDir);
};

}  // namespace soundgen
