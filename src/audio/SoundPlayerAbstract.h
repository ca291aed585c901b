#pragma once
// A sound effect's player: the audio source on its node and the packaged clip
// named by the subclass ("sounds/<name>", without extension). Muting keeps the
// source playing at volume 0, so a Play while muted restarts silently.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "src/audio/ISoundPlayer.h"

namespace quorvane::audio {

class SoundPlayerAbstract : public engine::Behaviour, public ISoundPlayer {
public:
    // `resources` must outlive the player; null gives a silent clip.
    explicit SoundPlayerAbstract(const engine::Resources* resources) : resources_(resources) {}

    void Init() override;
    void Mute(bool mute) override;
    void Play() override;
    void Stop() override;

    virtual const char* mClipPath() const = 0;
    engine::AudioSource* AudioSource() const { return mAudioSource; }

private:
    const engine::Resources* resources_;
    engine::AudioSource* mAudioSource = nullptr;  // on the same node, so it lives as long
};

}  // namespace quorvane::audio
