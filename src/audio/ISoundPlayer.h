#pragma once
// One sound effect's player.

namespace quorvane::audio {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Takes the audio source beside it and gives it the clip.
    virtual void Init() = 0;
    virtual void Mute(bool mute) = 0;
    // From the beginning.
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

}  // namespace quorvane::audio
