#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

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
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void AudioSystem::ResumeAll() {
    if (!allPaused_) {
        return;
    }
    allPaused_ = false;
    ApplyAll();
    if (!IsOpen()) {
        return;
    }
    // Voices their own source paused stay paused.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].paused) {
            Mix_Resume(static_cast<int>(i));
        }
    }
    if (!music_.paused) {
        Mix_ResumeMusic();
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
        Mix_VolumeMusic(Effective(music_, true));
        if (Mix_PlayMusic(clip.Music(), loop ? -1 : 1) != 0) {
            music_ = {};
            return {};
        }
        if (allPaused_) {
            Mix_PauseMusic();
        }
        return {-1, music_.serial, true};
    }
    int channel = -1;
    if (Owns(reuse) && !reuse.music) {
        channel = reuse.channel;
        Mix_HaltChannel(channel);
    } else {
        channel = FreeChannel();
    }
    if (channel < 0) {
        return {};
    }
    Track& track = channels_[static_cast<std::size_t>(channel)];
    track = {nextSerial_++, volume, false};
    Mix_Volume(channel, Effective(track, false));
    if (Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) < 0) {
        track = {};
        return {};
    }
    if (allPaused_) {
        Mix_Pause(channel);
    }
    return {channel, track.serial, false};
}

void AudioSystem::Stop(Voice voice) {
    if (!Owns(voice)) {
        return;
    }
    if (voice.music) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(voice.channel);
    }
    TrackOf(voice) = {};
}

void AudioSystem::Pause(Voice voice) {
    if (!IsPlaying(voice)) {
        return;
    }
    TrackOf(voice).paused = true;
    if (voice.music) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(voice.channel);
    }
}

void AudioSystem::Resume(Voice voice) {
    if (!IsPlaying(voice)) {
        return;
    }
    TrackOf(voice).paused = false;
    if (allPaused_) {
        return;  // ResumeAll lets it go
    }
    if (voice.music) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(voice.channel);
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
        return Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0;
    }
    return Mix_Playing(voice.channel) != 0;  // paused channels count as playing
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
    return voice.music ? Mix_VolumeMusic(-1) : Mix_Volume(voice.channel, -1);
}

int AudioSystem::BusyChannels() const {
    return IsOpen() ? Mix_Playing(-1) : 0;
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
    return static_cast<int>(std::lround(track.volume * kMaxVolume));
}

void AudioSystem::Apply(Voice voice) {
    if (voice.music) {
        Mix_VolumeMusic(Effective(music_, true));
    } else {
        Mix_Volume(voice.channel, Effective(TrackOf(voice), false));
    }
}

void AudioSystem::ApplyAll() {
    if (!IsOpen()) {
        return;
    }
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Mix_Volume(static_cast<int>(i), Effective(channels_[i], false));
    }
    Mix_VolumeMusic(Effective(music_, true));
}

int AudioSystem::FreeChannel() {
    const int n = static_cast<int>(channels_.size());
    for (int i = 0; i < n; ++i) {
        const int c = (nextChannel_ + i) % n;
        if (Mix_Playing(c) == 0) {
            nextChannel_ = (c + 1) % n;
            return c;
        }
    }
    return -1;
}

}  // namespace engine
