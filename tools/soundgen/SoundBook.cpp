// Recipes of the sound effects. Each is a few tones and noise bursts on a
// plain track; loudness and fades are evened out afterwards by Mastering.

#include "tools/soundgen/SoundBook.h"

#include <array>

#include "tools/soundgen/MusicLoop.h"
#include "tools/soundgen/Timbres.h"

namespace soundgen {

namespace {

// Envelope for struck sounds. With no sustain level the sound dies away by itself, so the recipes
// pair it with a length of 0 and set the audible duration through decay alone.
constexpr Envelope Pluck(double decay) {
    return {.attack = 0.002, .decay = decay, .sustain = 0.0, .release = 0.02};
}

// A soft "tock" for touches on the picture.
Track Tap() {
    // The second argument is false for all effects: unlike the music, their tails must not wrap
    // round to the start.
    Track t(0.12, false);
    // The quick fall from 640 to 430 Hz within 30 ms is what makes this a knock and not a beep.
    t.AddTone({.hz = 640,
               .endHz = 430,
               .glide = 0.03,
               .length = 0,
               .gain = 0.8,
               .envelope = Pluck(0.03),
               .partials = {{1, 1, 0}, {2.7, 0.3, 0.01}}});
    // A burst with a 4 ms decay adds the contact noise at the very start. The last argument is the
    // noise seed; each recipe that uses noise has its own fixed one.
    t.AddNoise({.length = 0, .gain = 0.15, .envelope = Pluck(0.004), .highPassHz = 2000}, 11);
    return t;
}

// A crisp, short pop for buttons.
Track Click() {
    Track t(0.09, false);
    // Built like Tap but higher, with a shorter decay and brighter noise, so buttons and picture
    // touches can be told apart.
    t.AddTone({.hz = 1500,
               .endHz = 950,
               .glide = 0.02,
               .length = 0,
               .gain = 0.8,
               .envelope = Pluck(0.022),
               .partials = {{1, 1, 0}, {2.0, 0.2, 0.01}}});
    t.AddNoise({.length = 0, .gain = 0.2, .envelope = Pluck(0.004), .highPassHz = 3000}, 12);
    return t;
}

// Wrong tap: two low, rounded buzzes falling a minor third.
Track Wrong() {
    Track t(0.42, false);
    // Pairs of start time and frequency. The second buzz starts at 0.15 s, after the 0.11 s length
    // of the first.
    const std::array<std::pair<double, double>, 2> notes{{{0.0, 196.0}, {0.15, 165.0}}};
    for (auto [start, hz] : notes) {
        // Here the detune is a frequency factor, not semitones as in the music pads: 196 Hz is
        // paired with about 198.4 Hz.
        for (double detune : {1.0, 1.012}) {  // the beating makes it buzz gently
            // Each buzz also sinks by 6 % while it sounds, for example from 196 to about 184 Hz.
            t.AddTone({.start = start,
                       .hz = hz * detune,
                       .endHz = hz * detune * 0.94,
                       .glide = 0.13,
                       .length = 0.11,
                       .gain = 0.5,
                       .envelope = {.attack = 0.008, .decay = 0.2, .sustain = 0.7, .release = 0.04},
                       .partials = timbre::Buzz()});
        }
    }
    // Works on what the track already holds, so it has to come after the tones are added.
    t.LowPass(1400);
    return t;
}

// A found difference: a two-note chime, one step higher for each find in a row.
Track Success(int step) {
    // The step indexes this table unchecked and must be 0 to 4. A longer run of chimes needs more
    // entries here and a matching loop bound in Catalog.
    constexpr std::array<int, 5> kScale{76, 79, 81, 84, 86};  // E5 G5 A5 C6 D6
    Track t(0.9, false);
    const int root = kScale[static_cast<std::size_t>(step)];
    t.AddTone({.hz = MidiHz(root),
               .length = 0,
               .gain = 0.55,
               .envelope = Pluck(0.35),
               .partials = timbre::Bell()});
    // A fifth above the first note and 70 ms later, a little quieter but with a longer decay, so
    // the chime ends on it. Step 0 plays 76 then 83, step 4 plays 86 then 93.
    t.AddTone({.start = 0.07,
               .hz = MidiHz(root + 7),
               .length = 0,
               .gain = 0.45,
               .envelope = Pluck(0.4),
               .partials = timbre::Bell()});
    return t;
}

// The last find: a rising arpeggio that lands on a ringing chord.
Track PreWin() {
    Track t(1.4, false);
    // C major chord notes climbing from C5 to G6, 75 ms apart, so the last one starts at 0.375 s.
    constexpr std::array<int, 6> kNotes{72, 76, 79, 84, 88, 91};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        // The top note is louder and decays twice as long, which marks it as the goal of the run.
        const bool last = i + 1 == kNotes.size();
        t.AddTone({.start = 0.075 * static_cast<double>(i),
                   .hz = MidiHz(kNotes[i]),
                   .length = 0,
                   .gain = last ? 0.5 : 0.38,
                   .envelope = Pluck(last ? 0.5 : 0.25),
                   .partials = timbre::Bell()});
    }
    // The same C major chord as a soft pad, entering 25 ms after the top note of the run.
    for (int note : {72, 76, 79}) {
        t.AddTone({.start = 0.4,
                   .hz = MidiHz(note),
                   .length = 0.4,
                   .gain = 0.14,
                   .envelope = {.attack = 0.05, .decay = 0.5, .sustain = 0.5, .release = 0.25},
                   .partials = timbre::Pad()});
    }
    // The slow attack lets this high hiss swell under the second half of the run without a start
    // of its own.
    t.AddNoise({.start = 0.2,
                .length = 0.4,
                .gain = 0.05,
                .envelope = {.attack = 0.15, .decay = 0.3, .sustain = 0.4, .release = 0.2},
                .highPassHz = 6000},
               21);
    return t;
}

// Level won: a short brass fanfare over a C major chord with timpani and a cymbal.
Track Win() {
    Track t(2.8, false);
    struct Step {
        double start;
        int midi;
        double length;
    };
    // Start and length in seconds. The short notes leave gaps of about 30 ms so they are heard as
    // separate strokes; the last ends at 2.07 s, which leaves the rest of the 2.8 s track for its
    // tail.
    constexpr std::array<Step, 6> kTune{{{0.00, 67, 0.11},
                                         {0.14, 72, 0.11},
                                         {0.28, 76, 0.11},
                                         {0.42, 79, 0.36},
                                         {0.86, 76, 0.12},
                                         {1.02, 79, 1.05}}};
    for (const Step& s : kTune) {
        // Only the final note is longer than half a second, so it alone gets vibrato. Lengthening
        // another note past that limit would add vibrato there too.
        const bool held = s.length > 0.5;
        t.AddTone({.start = s.start,
                   .hz = MidiHz(s.midi),
                   .length = s.length,
                   .gain = 0.5,
                   .envelope = {.attack = 0.03, .decay = 0.25, .sustain = 0.75, .release = 0.18},
                   .partials = timbre::Brass(),
                   .vibratoHz = held ? 5.5 : 0.0,
                   .vibratoDepth = held ? 0.12 : 0.0});
    }
    // E and C below the tune's held G complete the C major chord, with the same start and length
    // as that note.
    for (int note : {64, 72}) {  // harmony under the last note
        t.AddTone({.start = 1.02,
                   .hz = MidiHz(note),
                   .length = 1.05,
                   .gain = 0.3,
                   .envelope = {.attack = 0.05, .decay = 0.3, .sustain = 0.7, .release = 0.25},
                   .partials = timbre::Brass()});
    }
    // Bass and drum fall under the two long notes of the tune. The bass lengths, 0.36 and 1.05,
    // repeat those of kTune and must be changed together with them.
    for (double start : {0.42, 1.02}) {
        t.AddTone({.start = start,
                   .hz = MidiHz(48),
                   .length = start < 1.0 ? 0.36 : 1.05,
                   .gain = 0.35,
                   .envelope = {.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.2},
                   .partials = timbre::Bass()});
        // A tone that sags from 100 to 82 Hz and has no sustain stands in for the drum stroke.
        t.AddTone({.start = start,
                   .hz = 100,
                   .endHz = 82,
                   .glide = 0.2,
                   .length = 0,
                   .gain = 0.5,
                   .envelope = Pluck(0.28)});
    }
    // Softens the brass, bass and drum added so far. The cymbal and the sparkle come afterwards on
    // purpose: the cymbal lies above 5000 Hz and would be mostly lost in this filter.
    t.LowPass(5000);
    t.AddNoise({.start = 1.02,
                .length = 0,
                .gain = 0.12,
                .envelope = {.attack = 0.004, .decay = 0.6, .sustain = 0.0, .release = 0.1},
                .highPassHz = 5000},
               31);
    // A high C major chord broken into single notes at 1.12, 1.21 and 1.30 s, just after the final
    // chord enters.
    constexpr std::array<int, 3> kSparkle{96, 100, 103};
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        t.AddTone({.start = 1.12 + 0.09 * static_cast<double>(i),
                   .hz = MidiHz(kSparkle[i]),
                   .length = 0,
                   .gain = 0.12,
                   .envelope = Pluck(0.3),
                   .partials = timbre::Bell()});
    }
    return t;
}

// Level lost: a gentle, falling "wah-wah" that does not scold.
Track Lose() {
    Track t(2.4, false);
    struct Step {
        double start;
        int midi;
        double length;
    };
    // Four notes, each a semitone lower than the one before. The first three are 0.28 s long and
    // start 0.34 s apart; the last is held.
    constexpr std::array<Step, 4> kSteps{
        {{0.0, 67, 0.28}, {0.34, 66, 0.28}, {0.68, 65, 0.28}, {1.02, 64, 0.85}}};
    for (const Step& s : kSteps) {
        const bool last = s.length > 0.5;
        // The held note alone is given an end pitch, 0.6 semitones down (about 330 to 318 Hz), and
        // a wide vibrato. That slow sag makes the ending droop.
        t.AddTone({.start = s.start,
                   .hz = MidiHz(s.midi),
                   .endHz = last ? MidiHz(s.midi - 0.6) : 0.0,
                   .glide = 0.8,
                   .length = s.length,
                   .gain = 0.5,
                   .envelope = {.attack = 0.04, .decay = 0.3, .sustain = 0.7, .release = 0.2},
                   .partials = timbre::Brass(),
                   .vibratoHz = last ? 5.0 : 0.0,
                   .vibratoDepth = last ? 0.3 : 0.0});
        // Doubles the tune two octaves lower in the same rhythm, but without the slide or vibrato,
        // so the low end stays steady.
        t.AddTone({.start = s.start,
                   .hz = MidiHz(s.midi - 24),
                   .length = s.length,
                   .gain = 0.25,
                   .envelope = {.attack = 0.03, .decay = 0.3, .sustain = 0.6, .release = 0.2},
                   .partials = timbre::Bass()});
    }
    // A much lower cutoff than in Win: it takes the brightness out of the brass and keeps the
    // sound mild.
    t.LowPass(1800);
    return t;
}

// Hint: a quick run of high twinkles over a soft shimmer.
Track Hint() {
    Track t(1.0, false);
    // Notes of the C major pentatonic scale, which has no semitone steps, so the overlapping tails
    // do not clash.
    constexpr std::array<int, 8> kNotes{84, 86, 88, 91, 93, 96, 98, 100};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        // Notes start 50 ms apart and get softer as they rise, from gain 0.4 down to 0.26, so the
        // highest ones do not turn shrill.
        t.AddTone({.start = 0.05 * static_cast<double>(i),
                   .hz = MidiHz(kNotes[i]),
                   .length = 0,
                   .gain = 0.4 - 0.02 * static_cast<double>(i),
                   .envelope = Pluck(0.22),
                   .partials = timbre::Bell()});
    }
    t.AddNoise({.length = 0.4,
                .gain = 0.05,
                .envelope = {.attack = 0.08, .decay = 0.3, .sustain = 0.5, .release = 0.15},
                .highPassHz = 7000},
               41);
    return t;
}

// Countdown tick: a small woodblock.
Track Tick() {
    Track t(0.09, false);
    // The pitch stays put, without the glide of Tap and Click, so repeated ticks sound dry and
    // even.
    t.AddTone({.hz = 1250,
               .length = 0,
               .gain = 0.8,
               .envelope = Pluck(0.025),
               .partials = {{1, 1, 0}, {2.63, 0.4, 0.01}, {4.1, 0.2, 0.006}}});
    t.AddNoise({.length = 0, .gain = 0.12, .envelope = Pluck(0.004), .highPassHz = 2500}, 51);
    return t;
}

// Popup opening: a rising swoosh that ends in a soft pop.
Track Popup() {
    Track t(0.32, false);
    // The pitch climbs from 380 to 900 Hz in 0.12 s, in step with the noise below, whose low-pass
    // opens from 800 to 5000 Hz.
    t.AddTone({.hz = 380,
               .endHz = 900,
               .glide = 0.12,
               .length = 0.1,
               .gain = 0.5,
               .envelope = {.attack = 0.015, .decay = 0.1, .sustain = 0.6, .release = 0.04},
               .partials = {{1, 1, 0}, {2, 0.2, 0}}});
    t.AddNoise({.length = 0.12,
                .gain = 0.18,
                .envelope = {.attack = 0.04, .decay = 0.1, .sustain = 0.5, .release = 0.04},
                .lowPassHz = 800,
                .lowPassEndHz = 5000},
               61);
    // The pop starts at 0.11 s, just as the rising tone reaches the end of its 0.1 s length.
    t.AddTone({.start = 0.11,
               .hz = 1100,
               .endHz = 800,
               .glide = 0.03,
               .length = 0,
               .gain = 0.5,
               .envelope = Pluck(0.035)});
    return t;
}

}  // namespace

std::vector<SoundRecipe> SoundBook::Catalog() {
    // The success chimes are looked up by names whose fourth letter is the
    // Cyrillic "es" (U+0441, UTF-8 D1 81); the pre-win sound's name is all ASCII.
    const std::string success =
        "suc\xD1\x81"
        "sess_";
    std::vector<SoundRecipe> book{
        {"click", SoundKind::Effect, 0.03, 0.2, Click},
        {"tap", SoundKind::Effect, 0.03, 0.2, Tap},
        {"click_negative", SoundKind::Effect, 0.2, 0.6, Wrong},
    };
    // Names count from 1 to 5 while Success takes 0 to 4. The lambda copies i because it is called
    // after the loop has ended, when a reference would no longer be valid.
    for (int i = 0; i < 5; ++i) {
        book.push_back({success + std::to_string(i + 1), SoundKind::Effect, 0.3, 1.2,
                        [i] { return Success(i); }});
    }
    book.push_back({"succsess_level", SoundKind::Effect, 0.6, 1.8, PreWin});
    // An effect despite its name: it plays once on a plain track and does not wrap.
    book.push_back({"level_win_music", SoundKind::Effect, 1.5, 4.0, Win});
    book.push_back({"level_lose", SoundKind::Effect, 1.0, 3.0, Lose});
    book.push_back({"hint", SoundKind::Effect, 0.4, 1.5, Hint});
    book.push_back({"countdown_tick", SoundKind::Effect, 0.03, 0.2, Tick});
    book.push_back({"popup_open", SoundKind::Effect, 0.15, 0.5, Popup});
    // The only loop in the book, about 36.6 s long.
    book.push_back({"music_loop", SoundKind::Loop, 20.0, 40.0, MusicLoop::Render});
    return book;
}

}  // namespace soundgen
