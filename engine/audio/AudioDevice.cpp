#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <cassert>
#include <filesystem>
#include <system_error>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

AudioDevice::AudioDevice(AudioDeviceDef def) {
    // SDL_mixer keeps one device per process; a second owner would close it under the first.
    assert((!LoadedMixer() || LoadedMixer()->QuerySpec(nullptr, nullptr, nullptr) == 0) &&
           "one AudioDevice per process");
    if (def.noOutput) {
        return;
    }
    if (def.headless) {
        UseDummyDriver();
    } else if (std::error_code ec;
               !SDL_getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ec)) {
        // No sound card: only a sound server can play, and ALSA would just fill
        // stderr with its own errors before failing.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio", SDL_HINT_OVERRIDE);
        hintSet_ = true;
    }
    std::string error;
    bool ok = TryOpen(def, error);
    if (!ok && !forcedDummy_) {
        Log::Info("[AudioDevice] no sound output ({}); continuing silently", error);
        UseDummyDriver();
        fellBack_ = true;
        ok = TryOpen(def, error);
    }
    if (!ok) {
        Log::Error("[AudioDevice] audio unavailable: {}", error);
        return;
    }
    open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    mixingChannels_ = LoadedMixer()->AllocateChannels(def.mixingChannels);
}

void AudioDevice::LeaveOpenUntilExit() {
    if (!open_) {
        return;
    }
    const MixerApi& mix = *LoadedMixer();
    mix.HaltChannel(-1);
    mix.HaltMusic();
    open_ = false;  // clips freed later find the mixer still open and no channel using them
}

AudioDevice::~AudioDevice() {
    if (open_) {
        const MixerApi& mix = *LoadedMixer();
        mix.HaltChannel(-1);
        mix.HaltMusic();
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // No Mix_Quit: clips may outlive the device, and freeing one must not
        // reach into an unloaded decoder library.
    }
    if (hintSet_) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

bool AudioDevice::TryOpen(const AudioDeviceDef& def, std::string& error) {
    const MixerApi* mix = Mixer();
    if (!mix) {
        error = "SDL_mixer cannot be loaded";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    mix->Init(MIX_INIT_OGG);  // WAV needs no decoder; OGG is optional
    if (mix->OpenAudio(def.frequency, MIX_DEFAULT_FORMAT, def.outputChannels, def.chunkSize) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void AudioDevice::UseDummyDriver() {
    // Override beats the SDL_AUDIODRIVER environment variable, which may name the broken driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    forcedDummy_ = true;
    hintSet_ = true;
}

}  // namespace engine
