/*
 * Builds the background music from fixed tables of chords and notes. Five voices (pads, bass,
 * arpeggio, melody, percussion) each place their tones by bar and beat, with the first three
 * reading the same chord progression. Render gives each voice its own track, filters or echoes it
 * there where needed, and sums the results into one mix. Bars and beats count from zero
 * throughout.
 */
#include "tools/soundgen/MusicLoop.h"

#include <array>
#include <cstdint>
#include <vector>

#include "tools/soundgen/Timbres.h"

namespace soundgen {

namespace {

// At 105 beats a minute a beat lasts about 0.571 s and a bar of four about 2.286 s.
constexpr double kBeat = 60.0 / MusicLoop::kBeatsPerMinute;
constexpr double kBar = 4 * kBeat;

struct Chord {
    int bass;                // MIDI root for the bass line
    std::array<int, 3> pad;  // close voicing around middle C
};

// Two calm phrases: I-vi-IV-V twice, then vi-IV-I-V and vi-IV-ii-V, which leads
// back into the first bar.
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kDm{38, {57, 62, 65}};
constexpr Chord kBb{46, {58, 62, 65}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kGm{43, {55, 58, 62}};
// Indexed by bar number. The array size is tied to kBars, but a list that is too short would still
// compile and fill the remaining bars with chords of note 0.
constexpr std::array<Chord, MusicLoop::kBars> kProgression{kF,  kDm, kBb, kC, kF,  kDm, kBb, kC,
                                                           kDm, kBb, kF,  kC, kDm, kBb, kGm, kC};

struct Note {
    // Zero-based, so 4 means the fifth bar.
    int bar;
    // Offset from the start of the bar; 3.5 is the last eighth.
    double beat;
    int midi;
    // Written length in beats; the voices may play it shorter.
    double beats;
};

// Bell counter-melody in bars 5-8, mallet tune in bars 9-16.
const std::vector<Note> kBellLine{
    {4, 0, 72, 2}, {4, 2, 69, 2}, {5, 0, 74, 2}, {5, 2, 77, 2},
    {6, 0, 74, 3}, {6, 3, 72, 1}, {7, 0, 76, 2}, {7, 2, 67, 2},
};
// Within each bar the notes follow each other without gaps or overlaps and fill four beats, for
// example 1 + 1 + 1.5 + 0.5 in bar 8. Keep that sum when editing.
const std::vector<Note> kTune{
    {8, 0, 69, 1},    {8, 1, 72, 1},      {8, 2, 74, 1.5}, {8, 3.5, 72, 0.5}, {9, 0, 74, 1},
    {9, 1, 77, 1},    {9, 2, 74, 1},      {9, 3, 72, 1},   {10, 0, 69, 1.5},  {10, 1.5, 67, 0.5},
    {10, 2, 69, 1},   {10, 3, 72, 1},     {11, 0, 67, 3},  {11, 3, 64, 1},    {12, 0, 69, 1},
    {12, 1, 72, 1},   {12, 2, 74, 1},     {12, 3, 77, 1},  {13, 0, 79, 1.5},  {13, 1.5, 77, 0.5},
    {13, 2, 74, 2},   {14, 0, 74, 1},     {14, 1, 72, 1},  {14, 2, 70, 1},    {14, 3, 69, 1},
    {15, 0, 67, 2.5}, {15, 2.5, 69, 0.5}, {15, 3, 72, 1},
};

// Seconds from the start of the loop: At(8, 3.5) is 35.5 beats, about 20.29 s.
double At(int bar, double beat) {
    return bar * kBar + beat * kBeat;
}

void Pads(Track& t) {
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        for (int note : kProgression[bar].pad) {
            // The offsets are fractions of a semitone, so the pair lies 0.12 semitones apart. On
            // note 57 (220 Hz) that is a slow beat of about 1.5 Hz.
            for (double detune : {-0.06, 0.06}) {  // two slightly apart voices shimmer
                t.AddTone(
                    {.start = At(bar, 0),
                     .hz = MidiHz(note + detune),
                     .length = kBar - 0.1,
                     .gain = 0.09,
                     .envelope = {.attack = 0.35, .decay = 1.2, .sustain = 0.7, .release = 0.5},
                     .partials = timbre::Pad()});
            }
        }
    }
}

void Bass(Track& t) {
    struct Step {
        double beat;
        int interval;
        double beats;
    };
    // Intervals are semitones above the chord's bass note: root, root, fifth, octave, fifth. Over
    // the F chord (41) this plays 41, 41, 48, 53, 48.
    constexpr std::array<Step, 5> kPattern{
        {{0, 0, 1.0}, {1.5, 0, 0.5}, {2, 7, 1.0}, {3, 12, 0.5}, {3.5, 7, 0.5}}};
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        for (const Step& s : kPattern) {
            // Notes take 85 % of their written length, so repeated roots stay separate; a
            // half-beat note lasts about 0.24 s.
            t.AddTone({.start = At(bar, s.beat),
                       .hz = MidiHz(kProgression[bar].bass + s.interval),
                       .length = s.beats * kBeat * 0.85,
                       .gain = 0.3,
                       .envelope = {.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.06},
                       .partials = timbre::Bass()});
        }
    }
}

void Arpeggio(Track& t) {
    // Values 0 to 2 pick a pad note raised one octave; 3 stands for the lowest pad note raised
    // two. The F chord {57, 60, 65} gives 69, 72, 77, 72, 81, 77, 72, 77.
    constexpr std::array<int, 8> kOrder{0, 1, 2, 1, 3, 2, 1, 2};
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        const auto& pad = kProgression[bar].pad;
        for (int step = 0; step < 8; ++step) {
            const int index = kOrder[step];
            const int note = index < 3 ? pad[index] + 12 : pad[0] + 24;
            // Eight steps of half a beat fill the bar; even steps fall on the beat and are played
            // louder.
            t.AddTone({.start = At(bar, step * 0.5),
                       .hz = MidiHz(note),
                       .length = 0.4,
                       .gain = step % 2 == 0 ? 0.16 : 0.11,
                       .envelope = {.attack = 0.003, .decay = 0.22, .sustain = 0.0, .release = 0.1},
                       .partials = timbre::Marimba()});
        }
    }
}

void Melody(Track& t) {
    // The bell table is written an octave lower than it sounds: 72 is played as 84.
    for (const Note& n : kBellLine) {
        t.AddTone({.start = At(n.bar, n.beat),
                   .hz = MidiHz(n.midi + 12),
                   .length = n.beats * kBeat,
                   .gain = 0.2,
                   .envelope = {.attack = 0.004, .decay = 0.8, .sustain = 0.0, .release = 0.4},
                   .partials = timbre::Bell()});
    }
    // Played at written pitch and louder than the bells, with a light vibrato. The two tables use
    // different bars, so the lines do not compete.
    for (const Note& n : kTune) {
        t.AddTone({.start = At(n.bar, n.beat),
                   .hz = MidiHz(n.midi),
                   .length = n.beats * kBeat * 0.9,
                   .gain = 0.38,
                   .envelope = {.attack = 0.004, .decay = 0.35, .sustain = 0.25, .release = 0.15},
                   .partials = timbre::Marimba(),
                   .vibratoHz = 5.0,
                   .vibratoDepth = 0.08});
    }
}

void Percussion(Track& t) {
    // Raised before each noise burst, so every burst gets its own seed while the sequence is the
    // same on each run. Adding or removing a burst shifts the seeds of all later ones.
    std::uint32_t seed = 7;
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        // The first two bars have the shaker alone; kick and rim enter with the third.
        const bool intro = bar < 2;
        if (!intro) {
            for (double beat : {0.0, 2.0}) {  // soft kick
                t.AddTone({.start = At(bar, beat),
                           .hz = 120,
                           .endHz = 48,
                           .glide = 0.09,
                           .length = 0.0,
                           .gain = 0.45,
                           .envelope = {
                               .attack = 0.002, .decay = 0.14, .sustain = 0.0, .release = 0.05}});
            }
            for (double beat : {1.0, 3.0}) {  // rim click
                t.AddNoise(
                    {.start = At(bar, beat),
                     .length = 0.0,
                     .gain = 0.16,
                     .envelope = {.attack = 0.001, .decay = 0.03, .sustain = 0.0, .release = 0.01},
                     .highPassHz = 1200,
                     .lowPassHz = 6000},
                    ++seed);
                // A short pitched tone at the same moment as the noise gives the click its body.
                t.AddTone({.start = At(bar, beat),
                           .hz = 820,
                           .length = 0.0,
                           .gain = 0.07,
                           .envelope = {
                               .attack = 0.001, .decay = 0.025, .sustain = 0.0, .release = 0.01}});
            }
        }
        for (int step = 0; step < 8; ++step) {  // shaker on eighths, stronger off the beat
            t.AddNoise(
                {.start = At(bar, step * 0.5),
                 .length = 0.0,
                 .gain = step % 2 == 1 ? 0.09 : 0.045,
                 .envelope = {.attack = 0.008, .decay = 0.04, .sustain = 0.0, .release = 0.02},
                 .highPassHz = 6000},
                ++seed);
        }
    }
}

}  // namespace

Track MusicLoop::Render() {
    const double seconds = kBars * kBar;
    // The mix and all voice tracks share one length and wrap, so tails that run past the end
    // continue at the start.
    Track mix(seconds, true);
    Track pads(seconds, true);
    Pads(pads);
    // Filtering happens on the voice's own track before mixing; doing it on the mix would dull the
    // other voices as well.
    pads.LowPass(2500);
    pads.MixInto(mix, 1.0);

    Track bass(seconds, true);
    Bass(bass);
    bass.LowPass(900);
    bass.MixInto(mix, 1.0);

    Track arp(seconds, true);
    Arpeggio(arp);
    // The delay is three quarters of a beat, about 0.43 s, so the first repeat of each eighth
    // lands between two later ones.
    arp.Echo(0.75 * kBeat, 0.35, 0.5);
    arp.MixInto(mix, 1.3);

    Track melody(seconds, true);
    Melody(melody);
    // A delay of one and a half beats, about 0.86 s, keeps the repeats on the eighth-note grid.
    melody.Echo(1.5 * kBeat, 0.3, 0.35);
    melody.MixInto(mix, 1.0);

    Track drums(seconds, true);
    Percussion(drums);
    drums.MixInto(mix, 1.0);
    return mix;
}

}  // namespace soundgen
