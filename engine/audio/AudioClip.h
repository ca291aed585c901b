#pragma once
// A decoded sound effect (Mix_Chunk, mixed on any free channel) or a music
// track (Mix_Music, streamed on the one music channel). Loading never fails
// for the caller: a missing or unreadable file gives a silent clip and one
// error log line; playing a silent clip does nothing.
//
// Sound effects are decoded to the device's format, so load them after the
// AudioSystem is open (while it is closed every clip is silent, without a log
// line: the device already said why). Clips are shared and immutable; a clip
// freed while playing stops its channels.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MixerHandles.h"
#include "engine/core/Resources.h"

namespace engine {

enum class AudioClipKind { Sound, Music };

class AudioClip {
    struct Private {};

public:
    // A WAV or OGG file; music streams from it while it plays.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file,
                                                 AudioClipKind kind = AudioClipKind::Sound);
    // A packaged sound by resource path without extension ("sounds/click" →
    // <resources>/sounds/click.wav, else .ogg).
    static std::shared_ptr<const AudioClip> LoadResource(const Resources& resources,
                                                         std::string_view path,
                                                         AudioClipKind kind = AudioClipKind::Sound);
    // WAV or OGG bytes; `name` is for log lines.
    static std::shared_ptr<const AudioClip> FromMemory(std::span<const std::uint8_t> bytes,
                                                       AudioClipKind kind, std::string name);
    static std::shared_ptr<const AudioClip> Silent(std::string name,
                                                   AudioClipKind kind = AudioClipKind::Sound);

    AudioClip(Private, std::string name, AudioClipKind kind);

    const std::string& Name() const { return name_; }
    AudioClipKind Kind() const { return kind_; }
    bool IsSilent() const { return !chunk_ && !music_; }
    // Length of a sound effect at the device's format; 0 for music and silent clips.
    double LengthSeconds() const;

    Mix_Chunk* Chunk() const { return chunk_.get(); }
    Mix_Music* Music() const { return music_.get(); }

private:
    static std::shared_ptr<const AudioClip> StreamFile(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> Decode(std::vector<std::uint8_t> bytes, AudioClipKind kind,
                                             std::string name);

    std::string name_;
    AudioClipKind kind_;
    // Streamed music reads its file, or bytes_, through rw_ while it plays; members are
    // freed in reverse order, music first.
    std::vector<std::uint8_t> bytes_;
    RWopsPtr rw_;
    MixChunkPtr chunk_;
    MixMusicPtr music_;
};

}  // namespace engine
