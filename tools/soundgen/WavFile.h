#pragma once
// 16-bit PCM mono WAV output at the tracks' sample rate.

#include <filesystem>
#include <vector>

#include "engine/core/Error.h"

namespace soundgen {

class WavFile {
public:
    // Samples in -1..1 (clamped), rounded to 16 bits; no dither, so output is
    // identical from run to run.
    static engine::Result<void> Write(const std::filesystem::path& path,
                                      const std::vector<float>& samples);
};

}  // namespace soundgen
