#pragma once
// Makes the player of one sound effect under a parent node.

#include "src/audio/ISoundPlayer.h"
#include "src/audio/SoundTypes.h"

namespace engine {
class Node;
}

namespace quorvane::audio {

class ISoundPlayerFactory {
public:
    virtual ~ISoundPlayerFactory() = default;
    // The player lives on a child node of `parent` and goes with it.
    virtual ISoundPlayer& CreatePlayer(SoundTypes soundType, engine::Node& parent) = 0;
};

}  // namespace quorvane::audio
