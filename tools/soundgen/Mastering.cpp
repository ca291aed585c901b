#include "tools/soundgen/Mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Track.h"

namespace soundgen {

double Mastering::ShortTermLoudness(const std::vector<float>& samples) {
    const std::size_t window = kSampleRate / 20;
    const std::size_t hop = window / 4;
    double best = 0.0;
    for (std::size_t start = 0; start < samples.size(); start += hop) {
        const std::size_t end = std::min(samples.size(), start + window);
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        // Windows are averaged over their full length so a short tail does not win.
        best = std::max(best, sum / static_cast<double>(window));
        if (end == samples.size()) {
            break;
        }
    }
    return std::sqrt(best);
}

double Mastering::Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double Mastering::Peak(const std::vector<float>& samples) {
    double peak = 0.0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    return peak;
}

void Mastering::ApplyGain(std::vector<float>& samples, double target, double measured) {
    if (measured <= 0.0) {
        return;
    }
    double gain = target / measured;
    const double peak = Peak(samples);
    if (peak * gain > kPeakCeiling) {
        gain = kPeakCeiling / peak;
    }
    for (float& s : samples) {
        s = static_cast<float>(s * gain);
    }
}

void Mastering::MasterEffect(std::vector<float>& samples) {
    const std::size_t fadeIn = std::min<std::size_t>(samples.size() / 4, kSampleRate / 1000);
    const std::size_t fadeOut = std::min<std::size_t>(samples.size() / 4, kSampleRate / 100);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(static_cast<double>(i) / fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / fadeOut);
    }
    ApplyGain(samples, kEffectLoudness, ShortTermLoudness(samples));
}

void Mastering::MasterLoop(std::vector<float>& samples) {
    ApplyGain(samples, kMusicLoudness, Rms(samples));
}

}  // namespace soundgen
