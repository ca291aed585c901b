#pragma once
// Owning handles for SDL_mixer objects.

#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_rwops.h>

#include <memory>

namespace engine {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MixMusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct RWopsDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;
using MixMusicPtr = std::unique_ptr<Mix_Music, MixMusicDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsDeleter>;

}  // namespace engine
