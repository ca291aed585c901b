/*
 * Turns each recipe into a mastered sample buffer and saves it as a WAV file, one sound at a time,
 * stopping at the first failure.
 */
#include "tools/soundgen/SoundGenerator.h"

#include <system_error>

#include "tools/soundgen/Mastering.h"
#include "tools/soundgen/WavFile.h"

namespace soundgen {

std::vector<float> SoundGenerator::Render(const SoundRecipe& recipe) {
    Track track = recipe.render();
    // The track dies with this call, so its buffer is moved out instead of copied.
    std::vector<float> samples = std::move(track.Samples());
    if (recipe.kind == SoundKind::Loop) {
        Mastering::MasterLoop(samples);
    } else {
        Mastering::MasterEffect(samples);
    }
    return samples;
}

engine::Result<void> SoundGenerator::Generate(const std::vector<SoundRecipe>& book,
                                              const std::filesystem::path& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        return engine::Fail("soundgen: cannot create " + outDir.string() + ": " + ec.message());
    }
    for (const SoundRecipe& recipe : book) {
        // Sounds written before a failure stay in the folder.
        if (auto written = WavFile::Write(outDir / (recipe.name + ".wav"), Render(recipe));
            !written) {
            return written;
        }
    }
    return {};
}

}  // namespace soundgen
