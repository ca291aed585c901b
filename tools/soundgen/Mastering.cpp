/*
 * Measures how loud a buffer of samples is and scales it in place to a target level. Effects are
 * faded first, then measured by their loudest weighted window; loops are measured by plain RMS and
 * not faded. Both paths end in ApplyGain, which lowers the gain when the peak would pass the
 * ceiling.
 */
#include "tools/soundgen/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Track.h"

namespace soundgen {

namespace {

// A rough ear curve before measuring: little weight below 100 Hz (phone speakers
// barely play it) and about +4 dB above 1.5 kHz, where the ear is most sensitive.
std::vector<float> Weighted(const std::vector<float>& in) {
    // Smoothing factor of a one-pole low-pass at the given frequency; a lower frequency gives a
    // smaller factor and a slower follower.
    const auto coefficient = [](double hz) {
        return 1.0 - std::exp(-2.0 * std::numbers::pi * hz / kSampleRate);
    };
    const double lowCut = coefficient(100.0);
    const double shelf = coefficient(1500.0);
    const double boost = std::pow(10.0, 4.0 / 20.0) - 1.0;
    std::vector<float> out(in.size());
    double rumble = 0.0;
    double body = 0.0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Subtracting the slow follower leaves a high-pass. The second follower splits off what
        // lies above the shelf, and that part is added again times boost, about 0.585.
        rumble += lowCut * (in[i] - rumble);
        const double x = in[i] - rumble;
        body += shelf * (x - body);
        out[i] = static_cast<float>(x + boost * (x - body));
    }
    return out;
}

}  // namespace

double Mastering::ShortTermLoudness(const std::vector<float>& raw) {
    const std::vector<float> samples = Weighted(raw);
    const std::size_t window = kSampleRate / 20;
    // Windows overlap by three quarters, so a burst that straddles one window's edge falls mostly
    // inside another.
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
    // Silence has no level to scale from and would divide by zero, so it stays untouched.
    if (measured <= 0.0) {
        return;
    }
    double gain = target / measured;
    const double peak = Peak(samples);
    // The ceiling wins over the target: with a peak of 0.5, a wanted gain of 3.56 is cut to 0.891
    // / 0.5 = 1.782, and the sound ends up quieter than the target.
    if (peak * gain > kPeakCeiling) {
        gain = kPeakCeiling / peak;
    }
    for (float& s : samples) {
        s = static_cast<float>(s * gain);
    }
}

void Mastering::MasterEffect(std::vector<float>& samples) {
    // About 1 ms in and 10 ms out, each at most a quarter of the sound, so the fades cannot
    // overlap. Below four samples both are zero and the loops do not run.
    const std::size_t fadeIn = std::min<std::size_t>(samples.size() / 4, kSampleRate / 1000);
    const std::size_t fadeOut = std::min<std::size_t>(samples.size() / 4, kSampleRate / 100);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(static_cast<double>(i) / fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / fadeOut);
    }
    // Measured after the fades, so the gain fits the sound as it will be heard.
    ApplyGain(samples, kEffectLoudness, ShortTermLoudness(samples));
}

void Mastering::MasterLoop(std::vector<float>& samples) {
    ApplyGain(samples, kMusicLoudness, Rms(samples));
}

}  // namespace soundgen
