/*
 * Binds a clip to the audio source on the player's own node and forwards playback calls to it.
 * Init must run after the source is added; until it has found one, Mute, Play and Stop do nothing.
 */
#include "src/audio/SoundPlayerAbstract.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace quorvane::audio {

void SoundPlayerAbstract::Init() {
    mAudioSource = GetNode().GetBehaviour<engine::AudioSource>();
    if (!mAudioSource) {
        engine::Log::Error(std::string("[SoundPlayerAbstract::Init] no audio source for ") +
                           mClipPath());
        return;
    }
    // Without resources the silent clip still carries the path.
    mAudioSource->SetClip(resources_ ? engine::AudioClip::LoadResource(*resources_, mClipPath())
                                     : engine::AudioClip::Silent(mClipPath()));
}

void SoundPlayerAbstract::Mute(bool mute) {
    if (mAudioSource) {
        mAudioSource->SetMute(mute);
    }
}

void SoundPlayerAbstract::Play() {
    if (mAudioSource) {
        mAudioSource->Play();
    }
}

void SoundPlayerAbstract::Stop() {
    if (mAudioSource) {
        mAudioSource->Stop();
    }
}

}  // namespace quorvane::audio
