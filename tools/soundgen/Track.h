#pragma once
// A mono float buffer at 44.1 kHz that tones and noise bursts are added into.
// A wrapping track (for seamless loops) folds whatever runs past its end back to
// its start, so release tails and echoes cross the loop point without a seam.

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double note);

// Amplitude over time: rise over `attack`, fall towards `sustain` with time
// constant `decay`, hold until the note's length ends, then fade with time
// constant `release`. All in seconds; sustain 0 makes a pluck.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.0;
    double release = 0.05;
};

// One sine component of a tone: frequency ratio to the fundamental, amplitude,
// and an extra decay time constant (0: none) so high partials die out first.
struct Partial {
    double ratio = 1.0;
    double amplitude = 1.0;
    double decay = 0.0;
};

struct ToneDef {
    double start = 0.0;  // seconds
    double hz = 440.0;
    double endHz = 0.0;   // glide target; 0 keeps the pitch
    double glide = 0.05;  // seconds to reach endHz
    double length = 0.2;  // seconds until the release begins; 0 for a pluck (sustain 0)
    double gain = 0.5;
    Envelope envelope;
    std::vector<Partial> partials{{1.0, 1.0, 0.0}};
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // in semitones
};

struct NoiseDef {
    double start = 0.0;
    double length = 0.05;
    double gain = 0.3;
    Envelope envelope;
    double highPassHz = 0.0;    // 0: off
    double lowPassHz = 0.0;     // 0: off
    double lowPassEndHz = 0.0;  // sweeps the low-pass over the length; 0: fixed
};

class Track {
public:
    Track(double seconds, bool wrap);

    void AddTone(const ToneDef& tone);
    void AddNoise(const NoiseDef& noise, std::uint32_t seed);
    // Feedback echo (wraps on a wrapping track).
    void Echo(double delaySeconds, double feedback, double mix);
    // One-pole low-pass over the whole track.
    void LowPass(double hz);
    // Adds this track, scaled, into `out` (same length).
    void MixInto(Track& out, double gain) const;

    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }
    double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

private:
    void Accumulate(std::int64_t index, double value);

    std::vector<float> samples_;
    bool wrap_;
};

}  // namespace soundgen
