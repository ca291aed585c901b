#pragma once
// A behaviour that plays clips through the AudioSystem: one main voice (Play
// restarts it from the beginning, so a repeated sound restarts rather than
// overlapping) plus fire-and-forget one-shots. A muted source keeps playing at
// volume 0, so unmuting is heard at once and a Play while muted restarts silently.
// Disabling or destroying the source stops what it plays.
//
// A music clip plays on the mixer's single music stream; the last music Play wins.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public CloneableBehaviour<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::weak_ptr<AudioSystem> system) : system_(std::move(system)) {}
    // Copies settings (system, clip, volume, loop, mute, play-on-enable), not what plays.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void SetSystem(std::weak_ptr<AudioSystem> system) { system_ = std::move(system); }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetVolume(float volume);  // 0..1, applies at once
    float Volume() const { return volume_; }
    void SetLoop(bool loop) { loop_ = loop; }  // from the next Play
    bool Loop() const { return loop_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool PlayOnEnable() const { return playOnEnable_; }

    // Nothing happens while the source is not active and enabled.
    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    void Stop();  // the main voice and the one-shots
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    Voice MainVoice() const { return voice_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        Voice voice;
        std::shared_ptr<const AudioClip> clip;  // kept alive while it plays
        float scale = 1.f;
    };

    float Level() const { return mute_ ? 0.f : volume_; }
    void DropFinished(AudioSystem& system);

    std::weak_ptr<AudioSystem> system_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnEnable_ = false;
    Voice voice_;
    std::shared_ptr<const AudioClip> playing_;  // the clip voice_ plays
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
