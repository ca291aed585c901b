#pragma once
// The game's mixer: opens the AudioDevice once and tracks what plays on each
// channel, so sources hold small Voice handles instead of channel numbers that
// SDL_mixer reuses. Global switches: sound effects muted, music muted, and
// pause all / resume all (while an ad shows).
//
// Main thread only. SDL_mixer mixes on its audio thread; nothing here is
// touched from there (no finished-callbacks): whether a voice still plays is
// asked of the mixer when needed.
//
// Sources refer to it through a weak_ptr, so create it with std::make_shared;
// once it is gone they play nothing.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// One play of a clip. Empty (false) when nothing was started.
struct Voice {
    int channel = -1;  // mixing channel of a sound; -1 for music
    std::uint64_t serial = 0;
    bool music = false;

    explicit operator bool() const { return serial != 0; }
};

class AudioSystem {
public:
    static constexpr int kMaxVolume = 128;  // SDL_mixer's MIX_MAX_VOLUME

    explicit AudioSystem(AudioDeviceDef def = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    const AudioDevice& Device() const { return device_; }
    // See AudioDevice::LeaveOpenUntilExit: after it every voice is over and nothing plays.
    void LeaveOpenUntilExit() { device_.LeaveOpenUntilExit(); }
    bool IsOpen() const { return device_.IsOpen(); }

    // Muted voices keep playing at volume 0, so unmuting resumes them in place.
    void SetSoundMuted(bool muted);
    bool SoundMuted() const { return soundMuted_; }
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }
    // Holds every voice where it is; voices started meanwhile start held.
    void PauseAll();
    void ResumeAll();
    bool AllPaused() const { return allPaused_; }

    // Starts a clip from its beginning; volume 0..1. Sounds take a free channel
    // (`reuse`, when it is still that voice, is stopped and its channel taken);
    // music replaces whatever music plays. Silent clips and a closed device give
    // an empty voice, as does a sound when all channels are busy.
    Voice Play(const AudioClip& clip, bool loop, float volume, Voice reuse = {});
    void Stop(Voice voice);
    void Pause(Voice voice);
    void Resume(Voice voice);
    void SetVolume(Voice voice, float volume);
    // Playing or paused, and not yet replaced by another play.
    bool IsPlaying(Voice voice) const;
    bool IsPaused(Voice voice) const;
    // The mixer's current volume for the voice (0..kMaxVolume) after mutes and
    // pauses; 0 when it does not play.
    int MixerVolume(Voice voice) const;
    // Channels with a sound on them now.
    int BusyChannels() const;

private:
    struct Track {
        std::uint64_t serial = 0;
        float volume = 1.f;
        bool paused = false;  // by its own source (a global pause is separate)
    };

    bool Owns(Voice voice) const;
    Track& TrackOf(Voice voice);
    void Apply(Voice voice);
    void ApplyAll();
    int Effective(const Track& track, bool music) const;
    int FreeChannel();

    AudioDevice device_;
    std::vector<Track> channels_;
    Track music_;
    std::uint64_t nextSerial_ = 1;
    int nextChannel_ = 0;  // where the search for a free channel starts
    bool soundMuted_ = false;
    bool musicMuted_ = false;
    bool allPaused_ = false;
};

}  // namespace engine
