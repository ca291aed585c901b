#pragma once
// SDL_mixer, loaded when the first audio device opens instead of at process start: the
// library and the codec libraries it pulls in (MOD, MIDI, FLAC, MP3, Opus, Vorbis) were a
// sixth of a headless start, and a headless game never opens a device.
//
// Mixer() loads it once and returns its entry points, or null when it cannot be loaded
// (one error line). LoadedMixer() never loads: null until Mixer() has succeeded, so code
// that only runs for an open device, or asks whether one is open, costs nothing before.
// The library stays loaded until the process ends. Any thread may call either.

#include <SDL2/SDL_mixer.h>

namespace engine {

struct MixerApi {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_PausedMusic) PausedMusic;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
};

const MixerApi* Mixer();
const MixerApi* LoadedMixer();

}  // namespace engine
