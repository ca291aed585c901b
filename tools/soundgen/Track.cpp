/*
 * Synthesises sound by adding sine partials and filtered noise bursts into one sample buffer.
 * AddTone and AddNoise both ask Tail how long a sound stays audible, shape each sample with Level
 * and hand it to Accumulate, which folds or drops indices outside the track. Echo and LowPass
 * rework the whole buffer, so they affect just what was added before them. Nothing here limits the
 * sum, so overlapping sounds can pass 1.0.
 */
#include "tools/soundgen/Track.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Envelope level at time t (seconds) of a note held for `length`.
double Level(const Envelope& e, double t, double length) {
    auto held = [&](double u) {
        if (e.attack > 0 && u < e.attack) {
            // A raised-cosine rise: no corner at the start, so no click.
            return 0.5 - 0.5 * std::cos(std::numbers::pi * u / e.attack);
        }
        // At u = attack the exponential is 1, so the decay starts at the level where the rise
        // ended. Without a decay the level drops straight to sustain.
        const double d = e.decay > 0 ? std::exp(-(u - e.attack) / e.decay) : 0.0;
        return e.sustain + (1.0 - e.sustain) * d;
    };
    if (length <= 0 || t < length) {  // no length: the envelope alone ends the note
        return held(t);
    }
    // The release starts from the level actually reached, even in mid-attack, so there is no jump.
    // With the default envelope and length 0.2 that is exp(-0.195 / 0.2), about 0.38.
    const double atEnd = held(length);
    return e.release > 0 ? atEnd * std::exp(-(t - length) / e.release) : 0.0;
}

// The time after which a note has faded below -80 dB.
double Tail(const Envelope& e, double length) {
    // exp(-9.2) is about 0.0001, which is 80 dB down.
    const double decayEnd = e.attack + 9.2 * std::max(e.decay, 0.001);
    if (length <= 0) {
        return decayEnd;
    }
    // A pluck may die out before its length ends, so the earlier time counts. The default tone
    // gives min(0.2, 1.845) + 0.46 = 0.66 s.
    const double sustainEnd = e.sustain > 0 ? length : std::min(length, decayEnd);
    return sustainEnd + 9.2 * std::max(e.release, 0.001);
}

// Deterministic white noise in -1..1.
class Noise {
public:
    // A xorshift generator stuck at 0 would return 0 for ever, so seed 0 is swapped for a fixed
    // nonzero state.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Share of the gap to the input that a one-pole filter closes per sample: about 0.13 at 1000 Hz,
// nearing 1 as the cutoff rises.
double OnePoleCoefficient(double hz) {
    return 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
}

}  // namespace

// Twelve notes double the frequency, so 81 gives 880 Hz. Fractional notes work too.
double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Track::Track(double seconds, bool wrap)
    : samples_(static_cast<std::size_t>(std::llround(seconds * kSampleRate)), 0.0f), wrap_(wrap) {
    // Accumulate takes indices modulo the length, which must therefore not be 0.
    assert(!samples_.empty());
}

void Track::Accumulate(std::int64_t index, double value) {
    const auto n = static_cast<std::int64_t>(samples_.size());
    if (wrap_) {
        // The remainder keeps the sign of the index, hence the correction below: with n = 100,
        // -130 becomes -30 and then 70.
        index %= n;
        if (index < 0) {
            index += n;
        }
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += static_cast<float>(value);
}

void Track::AddTone(const ToneDef& tone) {
    // With no length, Tail stops after the decay, and a sustained level would be cut off there
    // with a click.
    assert((tone.length > 0 || tone.envelope.sustain == 0) && "a held note needs a length");
    const std::int64_t first = std::llround(tone.start * kSampleRate);
    const double tail = Tail(tone.envelope, tone.length);
    const auto count = static_cast<std::int64_t>(tail * kSampleRate);
    std::vector<double> phases(tone.partials.size(), 0.0);
    // Partial fades run as per-sample multipliers rather than an exp() each sample.
    std::vector<double> fades(tone.partials.size(), 1.0);
    std::vector<double> fadeSteps(tone.partials.size(), 1.0);
    for (std::size_t k = 0; k < tone.partials.size(); ++k) {
        const double decay = tone.partials[k].decay;
        // Multiplied once per sample, this reaches 1/e after `decay` seconds: 0.35 s takes 15435
        // samples.
        fadeSteps[k] = decay > 0 ? std::exp(-1.0 / (decay * kSampleRate)) : 1.0;
    }
    double norm = 0.0;
    for (const Partial& p : tone.partials) {
        norm += std::abs(p.amplitude);
    }
    // Dividing by the summed amplitudes keeps the mix of partials within -1..1 before gain.
    // Amplitudes 1, 0.30 and 0.08 give 1 / 1.38. A tone without partials is silent.
    norm = norm > 0 ? 1.0 / norm : 0.0;
    // At a steady pitch each partial is a rotating phasor: two multiply-adds a
    // sample instead of a sin().
    const bool steady = tone.endHz <= 0 && tone.vibratoDepth <= 0;
    const std::size_t n = tone.partials.size();
    std::vector<double> rotS(n, 0.0), rotC(n, 1.0), stepS(n, 0.0), stepC(n, 1.0);
    std::vector<bool> audible(n, true);
    for (std::size_t k = 0; k < n; ++k) {
        const double partialHz = tone.hz * tone.partials[k].ratio;
        // The limit is 19845 Hz, a little under half the sample rate, beyond which a partial would
        // alias to a wrong pitch.
        audible[k] = partialHz < kSampleRate * 0.45;
        stepS[k] = std::sin(kTwoPi * partialHz / kSampleRate);
        stepC[k] = std::cos(kTwoPi * partialHz / kSampleRate);
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const double level =
            Level(tone.envelope, static_cast<double>(i) / kSampleRate, tone.length);
        if (steady) {
            double value = 0.0;
            for (std::size_t k = 0; k < n; ++k) {
                if (!audible[k]) {
                    continue;
                }
                // Angle-sum formulas advance the phasor by one step. The new sine waits in `s`
                // because the cosine line still needs the old one.
                const double s = rotS[k] * stepC[k] + rotC[k] * stepS[k];
                rotC[k] = rotC[k] * stepC[k] - rotS[k] * stepS[k];
                rotS[k] = s;
                value += tone.partials[k].amplitude * fades[k] * s;
                fades[k] *= fadeSteps[k];
            }
            Accumulate(first + i, value * norm * tone.gain * level);
            continue;
        }
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = tone.hz;
        if (tone.endHz > 0) {
            // The glide moves by equal ratios in equal times: from 440 to 880 Hz, halfway is 622
            // Hz. After `glide` seconds k stays at 1 and the pitch holds.
            const double k = std::min(1.0, t / std::max(tone.glide, 1e-4));
            hz = tone.hz * std::pow(tone.endHz / tone.hz, k);
        }
        if (tone.vibratoDepth > 0) {
            // Vibrato eases in so short notes stay steady.
            const double depth = tone.vibratoDepth * std::min(1.0, t / 0.25);
            hz *= std::pow(2.0, depth * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0);
        }
        double value = 0.0;
        for (std::size_t k = 0; k < tone.partials.size(); ++k) {
            const Partial& p = tone.partials[k];
            const double partialHz = hz * p.ratio;
            if (partialHz >= kSampleRate * 0.45) {
                continue;  // above what the rate can carry
            }
            // Phase is summed step by step, not computed from hz * t, so a changing pitch bends
            // the wave without jumps. A step is under half a turn, so one subtraction is enough to
            // wrap it.
            phases[k] += kTwoPi * partialHz / kSampleRate;
            if (phases[k] > kTwoPi) {
                phases[k] -= kTwoPi;
            }
            value += p.amplitude * fades[k] * std::sin(phases[k]);
            fades[k] *= fadeSteps[k];
        }
        Accumulate(first + i, value * norm * tone.gain * level);
    }
}

void Track::AddNoise(const NoiseDef& noise, std::uint32_t seed) {
    assert((noise.length > 0 || noise.envelope.sustain == 0) && "a held burst needs a length");
    Noise source(seed);
    const std::int64_t first = std::llround(noise.start * kSampleRate);
    const auto count = static_cast<std::int64_t>(Tail(noise.envelope, noise.length) * kSampleRate);
    double low = 0.0;
    double highState = 0.0;
    const double highCoef = noise.highPassHz > 0 ? OnePoleCoefficient(noise.highPassHz) : 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double x = source.Next();
        if (noise.highPassHz > 0) {
            // The state follows the slow part of the noise, and subtracting it leaves the highs.
            highState += highCoef * (x - highState);
            x -= highState;
        }
        if (noise.lowPassHz > 0) {
            double hz = noise.lowPassHz;
            if (noise.lowPassEndHz > 0) {
                // The sweep also moves by equal ratios and stays at its end value during the
                // release. The floor avoids dividing by a zero length.
                const double k = std::min(1.0, t / std::max(noise.length, 1e-4));
                hz = noise.lowPassHz * std::pow(noise.lowPassEndHz / noise.lowPassHz, k);
            }
            low += OnePoleCoefficient(hz) * (x - low);
            x = low;
        }
        Accumulate(first + i, x * noise.gain * Level(noise.envelope, t, noise.length));
    }
}

void Track::Echo(double delaySeconds, double feedback, double mix) {
    const auto delay = static_cast<std::size_t>(std::llround(delaySeconds * kSampleRate));
    const std::size_t n = samples_.size();
    // A delay shorter than the track keeps the wrapped index i + n - delay inside the buffer.
    assert(delay > 0 && delay < n);
    std::vector<float> wet(n, 0.0f);
    // Two passes over a wrapping track let the feedback settle across the seam.
    const int passes = wrap_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            double previous = 0.0;
            if (i >= delay) {
                // Feeding back wet plus dry makes a decaying series: feedback 0.5 with mix 0.4
                // gives repeats at 0.2, 0.1 and 0.05. The dry samples stay untouched until the
                // final loop.
                previous = wet[i - delay] + samples_[i - delay];
            } else if (wrap_) {
                previous = wet[i + n - delay] + samples_[i + n - delay];
            }
            wet[i] = static_cast<float>(previous * feedback);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        samples_[i] += static_cast<float>(wet[i] * mix);
    }
}

void Track::LowPass(double hz) {
    const double a = OnePoleCoefficient(hz);
    double state = 0.0;
    const int passes = wrap_ ? 2 : 1;  // a second pass carries the state across the seam
    std::vector<float> out(samples_.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // Each pass reads the unfiltered samples_, so the second replaces the first pass's
            // output instead of filtering twice.
            state += a * (samples_[i] - state);
            out[i] = static_cast<float>(state);
        }
    }
    samples_ = std::move(out);
}

void Track::MixInto(Track& out, double gain) const {
    // The loop indexes both buffers by this track's length.
    assert(out.samples_.size() == samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        out.samples_[i] += static_cast<float>(samples_[i] * gain);
    }
}

}  // namespace soundgen
