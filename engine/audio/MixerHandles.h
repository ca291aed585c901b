#pragma once
// Owning handles for SDL_mixer objects (which exist only once the library is loaded).

#include <SDL2/SDL_rwops.h>

#include <memory>

#include "engine/audio/MixerLibrary.h"

namespace engine {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { LoadedMixer()->FreeChunk(chunk); }
};
struct MixMusicDeleter {
    void operator()(Mix_Music* music) const { LoadedMixer()->FreeMusic(music); }
};

struct RWopsDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;
using MixMusicPtr = std::unique_ptr<Mix_Music, MixMusicDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsDeleter>;

}  // namespace engine
