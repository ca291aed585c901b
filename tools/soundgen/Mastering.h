#pragma once
// Final gain staging: every effect is brought to the same short-term loudness so
// none jumps out, then held under a peak ceiling so nothing clips.

#include <vector>

namespace soundgen {

class Mastering {
public:
    // Peak ceiling of every file: -1 dBFS.
    static constexpr double kPeakCeiling = 0.891;
    // Loudest 50 ms window of an effect, as RMS (about -15 dBFS).
    static constexpr double kEffectLoudness = 0.178;
    // Whole-loop RMS of the music (about -20 dBFS), quieter than the effects.
    static constexpr double kMusicLoudness = 0.10;

    // The RMS of the loudest 50 ms window, measured through a rough ear curve.
    static double ShortTermLoudness(const std::vector<float>& samples);
    static double Rms(const std::vector<float>& samples);
    static double Peak(const std::vector<float>& samples);

    // Short fades at both ends (an effect must start and stop at silence), then
    // gain to kEffectLoudness, limited by the ceiling.
    static void MasterEffect(std::vector<float>& samples);
    // Gain only (a loop must keep its seam untouched), to kMusicLoudness, limited
    // by the ceiling.
    static void MasterLoop(std::vector<float>& samples);

private:
    static void ApplyGain(std::vector<float>& samples, double target, double measured);
};

}  // namespace soundgen
