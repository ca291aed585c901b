/*
 * Plays clips through a weakly held AudioSystem, so a source may outlive it and its calls then
 * play nothing. Play drives the one main voice and PlayOneShot adds entries to a list, each
 * holding its clip. Volume and mute changes are pushed to both, and Stop, which disabling,
 * destroying and the destructor all reach, ends both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : CloneableBehaviour<AudioSource>(other),
      system_(other.system_),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnEnable_(other.playOnEnable_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    // Passing the current mute state back pushes the new level to the voices already playing.
    SetMute(mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    auto system = system_.lock();
    if (!system) {
        return;
    }
    system->SetVolume(voice_, Level());
    for (const auto& shot : oneShots_) {
        // Each shot keeps its own scale: at volume 0.5 a shot scaled 0.5 plays at 0.25, and muting
        // brings it to 0.
        system->SetVolume(shot.voice, Level() * shot.scale);
    }
}

void AudioSource::Play() {
    auto system = system_.lock();
    if (!system || !clip_ || !IsActiveAndEnabled()) {
        return;
    }
    voice_ = system->Play(*clip_, loop_, Level(), voice_);
    // Holds the sounding clip separately from clip_, so SetClip during playback does not free it.
    playing_ = voice_ ? clip_ : nullptr;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    auto system = system_.lock();
    if (!system || !clip || !IsActiveAndEnabled() || clip->Kind() != AudioClipKind::Sound) {
        return;  // music has a single stream; it is not mixed over itself
    }
    // Pruning before each new shot keeps the list from growing and releases the clips of finished
    // ones.
    DropFinished(*system);
    volumeScale = Clamp01(volumeScale);
    Voice voice = system->Play(*clip, false, Level() * volumeScale);
    if (voice) {
        oneShots_.push_back({voice, std::move(clip), volumeScale});
    }
}

void AudioSource::Stop() {
    if (auto system = system_.lock()) {
        system->Stop(voice_);
        for (const auto& shot : oneShots_) {
            system->Stop(shot.voice);
        }
    }
    // Cleared even when the system is gone; clips are let go only after their voices were stopped.
    voice_ = {};
    playing_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (auto system = system_.lock()) {
        system->Pause(voice_);
    }
}

void AudioSource::UnPause() {
    if (auto system = system_.lock()) {
        system->Resume(voice_);
    }
}

bool AudioSource::IsPlaying() const {
    auto system = system_.lock();
    return system && system->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
    auto system = system_.lock();
    return system && system->IsPaused(voice_);
}

void AudioSource::OnEnable() {
    if (playOnEnable_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::DropFinished(AudioSystem& system) {
    std::erase_if(oneShots_, [&](const OneShot& s) { return !system.IsPlaying(s.voice); });
}

}  // namespace engine
