/*
 * Loads SDL_mixer at run time and publishes a table of its entry points. Mixer() runs Load behind
 * a call_once and stores the outcome in an atomic pointer, which LoadedMixer() reads without
 * starting a load. A failed load stores null and later calls return that null without trying
 * again.
 */
#include "engine/audio/MixerLibrary.h"

#include <atomic>
#include <mutex>

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// The soname the development package links against (libsdl2-mixer-2.0-0).
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::atomic<const MixerApi*> loaded{nullptr};

const MixerApi* Load() {
    const auto library = SharedLibrary::Open(kLibrary, "[AudioDevice]");
    if (!library) {
        return nullptr;
    }
    // Static, so the pointer handed out stays valid after Load returns.
    static MixerApi api{};
    bool ok = true;
    // `&=` does not short-circuit, so the remaining entries are still bound after one fails, and a
    // single failure is enough to reject the table.
    ok &= library->Bind("Mix_Init", api.Init);
    ok &= library->Bind("Mix_OpenAudio", api.OpenAudio);
    ok &= library->Bind("Mix_CloseAudio", api.CloseAudio);
    ok &= library->Bind("Mix_QuerySpec", api.QuerySpec);
    ok &= library->Bind("Mix_AllocateChannels", api.AllocateChannels);
    ok &= library->Bind("Mix_LoadWAV_RW", api.LoadWAV_RW);
    ok &= library->Bind("Mix_LoadMUS_RW", api.LoadMUS_RW);
    ok &= library->Bind("Mix_FreeChunk", api.FreeChunk);
    ok &= library->Bind("Mix_FreeMusic", api.FreeMusic);
    ok &= library->Bind("Mix_PlayChannel", api.PlayChannel);
    ok &= library->Bind("Mix_PlayMusic", api.PlayMusic);
    ok &= library->Bind("Mix_HaltChannel", api.HaltChannel);
    ok &= library->Bind("Mix_HaltMusic", api.HaltMusic);
    ok &= library->Bind("Mix_Pause", api.Pause);
    ok &= library->Bind("Mix_PauseMusic", api.PauseMusic);
    ok &= library->Bind("Mix_PausedMusic", api.PausedMusic);
    ok &= library->Bind("Mix_Resume", api.Resume);
    ok &= library->Bind("Mix_ResumeMusic", api.ResumeMusic);
    ok &= library->Bind("Mix_Playing", api.Playing);
    ok &= library->Bind("Mix_PlayingMusic", api.PlayingMusic);
    ok &= library->Bind("Mix_Volume", api.Volume);
    ok &= library->Bind("Mix_VolumeMusic", api.VolumeMusic);
    // A library missing an entry is never used; it stays loaded, which is harmless.
    return ok ? &api : nullptr;
}

}  // namespace

const MixerApi* Mixer() {
    static std::once_flag once;
    // The release store pairs with the acquire loads: a thread that sees the pointer also sees the
    // filled table.
    std::call_once(once, [] { loaded.store(Load(), std::memory_order_release); });
    return loaded.load(std::memory_order_acquire);
}

const MixerApi* LoadedMixer() {
    return loaded.load(std::memory_order_acquire);
}

}  // namespace engine
