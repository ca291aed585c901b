/*
 * Turns audio files or bytes in memory into shared clips, answering a failed load with a silent
 * clip and a log line. Load hands music to StreamFile and reads a sound whole for Decode;
 * LoadResource first resolves a resource path to a file, and FromMemory goes straight to Decode.
 * While the mixer is closed, Load and Decode return silent clips without logging, so the device
 * has to be open first. A music clip keeps its source stream for as long as it lives, while a
 * sound keeps only its decoded chunk.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <system_error>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// 64 MiB, or 67,108,864 bytes, which also keeps the size casts to int in Decode in range. Music
// streamed from a file is not held to it.
constexpr std::size_t kMaxClipBytes = 64u << 20;

bool MixerOpen() {
    const MixerApi* mix = LoadedMixer();
    // QuerySpec returns how many times the device has been opened, so 0 means closed even when the
    // library is loaded.
    return mix && mix->QuerySpec(nullptr, nullptr, nullptr) != 0;
}

std::shared_ptr<const AudioClip> SilentAfterError(std::string name, AudioClipKind kind,
                                                  std::string_view reason) {
    Log::Error("[AudioClip] cannot load {}: {}", name, reason);
    return AudioClip::Silent(std::move(name), kind);
}

// True when `path` is relative, has no "..", and so stays below the folder it is joined to.
bool IsPlainRelative(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Compares whole path components: "a/../b" is refused, while a file named "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(Private, std::string name, AudioClipKind kind)
    : name_(std::move(name)), kind_(kind) {}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, AudioClipKind kind) {
    return std::make_shared<const AudioClip>(Private{}, std::move(name), kind);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                                 AudioClipKind kind) {
    if (!MixerOpen()) {
        return Silent(file.string(), kind);  // nothing could play it: not worth reading
    }
    if (kind == AudioClipKind::Music) {
        return StreamFile(file);
    }
    auto bytes = Resources::ReadFile(file, kMaxClipBytes);
    if (!bytes) {
        return SilentAfterError(file.string(), kind, bytes.error().message);
    }
    std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
    return Decode(std::move(data), kind, file.string());
}

std::shared_ptr<const AudioClip> AudioClip::StreamFile(const std::filesystem::path& file) {
    // Music is read from its file while it plays: held in memory the game's loop took 3 MB.
    auto clip = std::make_shared<AudioClip>(Private{}, file.string(), AudioClipKind::Music);
    clip->rw_.reset(SDL_RWFromFile(file.c_str(), "rb"));
    if (!clip->rw_) {
        return SilentAfterError(file.string(), AudioClipKind::Music, SDL_GetError());
    }
    // The 0 leaves the stream owned by rw_. LoadedMixer() is not null here because Load has
    // already checked MixerOpen.
    clip->music_.reset(LoadedMixer()->LoadMUS_RW(clip->rw_.get(), 0));
    if (clip->IsSilent()) {
        Log::Error("[AudioClip] cannot load {}: {}", clip->name_, Mix_GetError());
        clip->rw_.reset();
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadResource(const Resources& resources,
                                                         std::string_view path,
                                                         AudioClipKind kind) {
    const std::filesystem::path relative(path);
    if (!IsPlainRelative(relative)) {
        return SilentAfterError(std::string(path), kind, "not a resource path");
    }
    const std::filesystem::path base = resources.Root() / relative;
    // The empty extension comes first, so a path that already names its file is found as it
    // stands. "sounds/click" tries "sounds/click", then "sounds/click.wav", then
    // "sounds/click.ogg".
    for (const char* ext : {"", ".wav", ".ogg"}) {
        std::filesystem::path candidate = base;
        candidate += ext;
        std::error_code ec;
        // With the error_code overload a path that cannot be examined counts as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return Load(candidate, kind);
        }
    }
    return SilentAfterError(std::string(path), kind,
                            "no such sound under " + resources.Root().string());
}

std::shared_ptr<const AudioClip> AudioClip::FromMemory(std::span<const std::uint8_t> bytes,
                                                       AudioClipKind kind, std::string name) {
    return Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kind, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::vector<std::uint8_t> bytes, AudioClipKind kind,
                                             std::string name) {
    auto clip = std::make_shared<AudioClip>(Private{}, std::move(name), kind);
    if (!MixerOpen()) {
        return clip;  // no device: silent, and the device already logged why
    }
    if (bytes.empty() || bytes.size() > kMaxClipBytes) {
        Log::Error("[AudioClip] cannot load {}: {} bytes", clip->name_, bytes.size());
        return clip;
    }
    // Streams are closed by us, not by SDL_mixer: with "free the source" set it
    // leaks the stream on some failures.
    if (kind == AudioClipKind::Sound) {
        // A local stream is enough, since the chunk holds its own samples once loaded; rw closes
        // before bytes is freed.
        RWopsPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
        clip->chunk_.reset(rw ? LoadedMixer()->LoadWAV_RW(rw.get(), 0)
                              : nullptr);  // decoded at once
    } else {
        // Music is decoded while it plays, from the clip's own copy of the bytes.
        clip->bytes_ = std::move(bytes);
        // Built over clip->bytes_ only after the move, because the stream keeps a pointer into
        // that storage. Changing bytes_ while music_ exists would break playback.
        clip->rw_.reset(
            SDL_RWFromConstMem(clip->bytes_.data(), static_cast<int>(clip->bytes_.size())));
        clip->music_.reset(clip->rw_ ? LoadedMixer()->LoadMUS_RW(clip->rw_.get(), 0) : nullptr);
    }
    if (clip->IsSilent()) {
        Log::Error("[AudioClip] cannot load {}: {}", clip->name_, Mix_GetError());
        clip->rw_.reset();
        clip->bytes_.clear();
    }
    return clip;
}

double AudioClip::LengthSeconds() const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // A chunk exists only once the library is loaded.
    if (!chunk_ || LoadedMixer()->QuerySpec(&frequency, &format, &channels) == 0) {
        return 0.0;
    }
    // The chunk's length is in bytes of the device's format. For 16-bit stereo a frame is 16 / 8 *
    // 2 = 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
    const int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return frameBytes > 0 ? static_cast<double>(chunk_->alen) / (frameBytes * frequency) : 0.0;
}

}  // namespace engine
