/*
 * Plays sounds and one music track through SDL_mixer, keeping a serial, a requested volume and a
 * source-pause flag per mixing channel and for the music. Play writes a fresh serial into the
 * track and returns it in the Voice; later calls compare the two through Owns, so a handle whose
 * channel has gone to another play has no effect. Effective derives the mixer volume from the
 * track and the global switches, so changing a switch only means recomputing. Mix() needs an open
 * device, hence the IsOpen or Owns test ahead of it.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

// Only reached with the device open, so the library is loaded.
const MixerApi& Mix() {
    return *LoadedMixer();
}

}  // namespace

AudioSystem::AudioSystem(AudioDeviceDef def) : device_(def) {
    channels_.resize(static_cast<std::size_t>(device_.IsOpen() ? device_.MixingChannels() : 0));
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetSoundMuted(bool muted) {
    soundMuted_ = muted;
    ApplyAll();
}

void AudioSystem::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyAll();
}

void AudioSystem::PauseAll() {
    if (allPaused_) {
        return;
    }
    allPaused_ = true;
    ApplyAll();
    if (IsOpen()) {
        // Channel -1 addresses all mixing channels at once.
        Mix().Pause(-1);
        Mix().PauseMusic();
    }
}

void AudioSystem::ResumeAll() {
    if (!allPaused_) {
        return;
    }
    allPaused_ = false;
    // The flag must be cleared first, since Effective returns 0 while it is set; volumes are then
    // back before any voice moves again.
    ApplyAll();
    if (!IsOpen()) {
        return;
    }
    // Voices their own source paused stay paused.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].paused) {
            Mix().Resume(static_cast<int>(i));
        }
    }
    if (!music_.paused) {
        Mix().ResumeMusic();
    }
}

Voice AudioSystem::Play(const AudioClip& clip, bool loop, float volume, Voice reuse) {
    if (!IsOpen() || clip.IsSilent()) {
        return {};
    }
    volume = Clamp01(volume);
    if (clip.Kind() == AudioClipKind::Music) {
        music_ = {nextSerial_++, volume, false};
        // The volume is set first so a held or muted track never makes a sound.
        Mix().VolumeMusic(Effective(music_, true));
        // Mix_PlayMusic counts plays, so 1 is a single pass, while Mix_PlayChannel below counts
        // repeats, so 0 is a single pass; -1 loops in both.
        if (Mix().PlayMusic(clip.Music(), loop ? -1 : 1) != 0) {
            music_ = {};
            return {};
        }
        if (allPaused_) {
            Mix().PauseMusic();
        }
        return {-1, music_.serial, true};
    }
    int channel = -1;
    // A stale or music `reuse` falls through to the search, so it can't cut off another play.
    if (Owns(reuse) && !reuse.music) {
        channel = reuse.channel;
        Mix().HaltChannel(channel);
    } else {
        channel = FreeChannel();
    }
    if (channel < 0) {
        return {};
    }
    Track& track = channels_[static_cast<std::size_t>(channel)];
    track = {nextSerial_++, volume, false};
    Mix().Volume(channel, Effective(track, false));
    if (Mix().PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) < 0) {
        track = {};
        return {};
    }
    if (allPaused_) {
        Mix().Pause(channel);
    }
    return {channel, track.serial, false};
}

void AudioSystem::Stop(Voice voice) {
    if (!Owns(voice)) {
        return;
    }
    if (voice.music) {
        Mix().HaltMusic();
    } else {
        Mix().HaltChannel(voice.channel);
    }
    // Serial 0 matches no voice, so every remaining copy of this handle now fails Owns.
    TrackOf(voice) = {};
}

void AudioSystem::Pause(Voice voice) {
    if (!IsPlaying(voice)) {
        return;
    }
    TrackOf(voice).paused = true;
    if (voice.music) {
        Mix().PauseMusic();
    } else {
        Mix().Pause(voice.channel);
    }
}

void AudioSystem::Resume(Voice voice) {
    if (!IsPlaying(voice)) {
        return;
    }
    // Cleared even during a global pause, because ResumeAll reads this flag to decide which voices
    // to release.
    TrackOf(voice).paused = false;
    if (allPaused_) {
        return;  // ResumeAll lets it go
    }
    if (voice.music) {
        Mix().ResumeMusic();
    } else {
        Mix().Resume(voice.channel);
    }
}

void AudioSystem::SetVolume(Voice voice, float volume) {
    if (!Owns(voice)) {
        return;
    }
    TrackOf(voice).volume = Clamp01(volume);
    Apply(voice);
}

bool AudioSystem::IsPlaying(Voice voice) const {
    if (!Owns(voice)) {
        return false;
    }
    if (voice.music) {
        return Mix().PlayingMusic() != 0 || Mix().PausedMusic() != 0;
    }
    return Mix().Playing(voice.channel) != 0;  // paused channels count as playing
}

bool AudioSystem::IsPaused(Voice voice) const {
    if (!IsPlaying(voice)) {
        return false;
    }
    const Track& track = voice.music ? music_ : channels_[static_cast<std::size_t>(voice.channel)];
    return track.paused || allPaused_;
}

int AudioSystem::MixerVolume(Voice voice) const {
    if (!IsPlaying(voice)) {
        return 0;
    }
    // A volume of -1 only queries the mixer and changes nothing.
    return voice.music ? Mix().VolumeMusic(-1) : Mix().Volume(voice.channel, -1);
}

int AudioSystem::BusyChannels() const {
    return IsOpen() ? Mix().Playing(-1) : 0;
}

bool AudioSystem::Owns(Voice voice) const {
    if (!voice || !IsOpen()) {
        return false;
    }
    if (voice.music) {
        return music_.serial == voice.serial;
    }
    return voice.channel >= 0 && static_cast<std::size_t>(voice.channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(voice.channel)].serial == voice.serial;
}

AudioSystem::Track& AudioSystem::TrackOf(Voice voice) {
    return voice.music ? music_ : channels_[static_cast<std::size_t>(voice.channel)];
}

int AudioSystem::Effective(const Track& track, bool music) const {
    if (allPaused_ || (music ? musicMuted_ : soundMuted_)) {
        return 0;
    }
    // Scales 0..1 to the mixer's range: 0.5 gives 64, and 0.3 gives 38.4, rounded to 38.
    return static_cast<int>(std::lround(track.volume * kMaxVolume));
}

void AudioSystem::Apply(Voice voice) {
    if (voice.music) {
        Mix().VolumeMusic(Effective(music_, true));
    } else {
        Mix().Volume(voice.channel, Effective(TrackOf(voice), false));
    }
}

void AudioSystem::ApplyAll() {
    if (!IsOpen()) {
        return;
    }
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Mix().Volume(static_cast<int>(i), Effective(channels_[i], false));
    }
    Mix().VolumeMusic(Effective(music_, true));
}

// Searches round-robin from nextChannel_. With 8 channels, a start of 6, and 6 and 7 busy, i = 2
// reaches channel 0 and the next search starts at 1. With no channels the loop never runs and the
// result is -1.
int AudioSystem::FreeChannel() {
    const int n = static_cast<int>(channels_.size());
    for (int i = 0; i < n; ++i) {
        const int c = (nextChannel_ + i) % n;
        if (Mix().Playing(c) == 0) {
            nextChannel_ = (c + 1) % n;
            return c;
        }
    }
    return -1;
}

}  // namespace engine
