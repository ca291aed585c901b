#pragma once
// The background music: 16 bars in F major at 105 beats a minute (about 36.6 s),
// rendered on wrapping tracks so the end flows into the start.

#include "tools/soundgen/Track.h"

namespace soundgen {

class MusicLoop {
public:
    static constexpr int kBeatsPerMinute = 105;  // 25200 samples a beat, a whole number
    static constexpr int kBars = 16;

    static Track Render();
};

}  // namespace soundgen
