#pragma once
// The catalogue of generated sounds: file names (without ".wav") as the game
// loads them, the accepted duration of each, and its recipe.

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Track.h"

namespace soundgen {

enum class SoundKind { Effect, Loop };

struct SoundRecipe {
    std::string name;
    SoundKind kind = SoundKind::Effect;
    double minSeconds = 0.0;
    double maxSeconds = 0.0;
    std::function<Track()> render;
};

class SoundBook {
public:
    // Every sound, effects first, the music loop last.
    static std::vector<SoundRecipe> Catalog();
};

}  // namespace soundgen
