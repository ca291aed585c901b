#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The soname the development package links against (libsdl2-mixer-2.0-0).
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::atomic<const MixerApi*> loaded{nullptr};

template <typename F>
bool Bind(void* library, const char* name, F& entry) {
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (!entry) {
        Log::Error("[AudioDevice] {} lacks {}", kLibrary, name);
    }
    return entry != nullptr;
}

const MixerApi* Load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Error("[AudioDevice] cannot load {}: {}", kLibrary, dlerror());
        return nullptr;
    }
    static MixerApi api{};
    bool ok = true;
    ok &= Bind(library, "Mix_Init", api.Init);
    ok &= Bind(library, "Mix_OpenAudio", api.OpenAudio);
    ok &= Bind(library, "Mix_CloseAudio", api.CloseAudio);
    ok &= Bind(library, "Mix_QuerySpec", api.QuerySpec);
    ok &= Bind(library, "Mix_AllocateChannels", api.AllocateChannels);
    ok &= Bind(library, "Mix_LoadWAV_RW", api.LoadWAV_RW);
    ok &= Bind(library, "Mix_LoadMUS_RW", api.LoadMUS_RW);
    ok &= Bind(library, "Mix_FreeChunk", api.FreeChunk);
    ok &= Bind(library, "Mix_FreeMusic", api.FreeMusic);
    ok &= Bind(library, "Mix_PlayChannel", api.PlayChannel);
    ok &= Bind(library, "Mix_PlayMusic", api.PlayMusic);
    ok &= Bind(library, "Mix_HaltChannel", api.HaltChannel);
    ok &= Bind(library, "Mix_HaltMusic", api.HaltMusic);
    ok &= Bind(library, "Mix_Pause", api.Pause);
    ok &= Bind(library, "Mix_PauseMusic", api.PauseMusic);
    ok &= Bind(library, "Mix_PausedMusic", api.PausedMusic);
    ok &= Bind(library, "Mix_Resume", api.Resume);
    ok &= Bind(library, "Mix_ResumeMusic", api.ResumeMusic);
    ok &= Bind(library, "Mix_Playing", api.Playing);
    ok &= Bind(library, "Mix_PlayingMusic", api.PlayingMusic);
    ok &= Bind(library, "Mix_Volume", api.Volume);
    ok &= Bind(library, "Mix_VolumeMusic", api.VolumeMusic);
    // A library missing an entry is never used; it stays loaded, which is harmless.
    return ok ? &api : nullptr;
}

}  // namespace

const MixerApi* Mixer() {
    static std::once_flag once;
    std::call_once(once, [] { loaded.store(Load(), std::memory_order_release); });
    return loaded.load(std::memory_order_acquire);
}

const MixerApi* LoadedMixer() {
    return loaded.load(std::memory_order_acquire);
}

}  // namespace engine
