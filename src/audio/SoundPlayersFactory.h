#pragma once
// Makes each sound effect's player: a child node named after the sound, an
// audio source on the game's mixer and the matching player, initialised.

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "src/audio/ISoundPlayerFactory.h"

namespace quorvane::audio {

class SoundPlayersFactory final : public ISoundPlayerFactory {
public:
    // Both must outlive the players; an expired system plays nothing.
    SoundPlayersFactory(const engine::Resources* resources,
                        std::weak_ptr<engine::AudioSystem> system)
        : resources_(resources), system_(std::move(system)) {}

    ISoundPlayer& CreatePlayer(SoundTypes soundType, engine::Node& parent) override;

    static const char* Name(SoundTypes soundType);

private:
    const engine::Resources* resources_;
    std::weak_ptr<engine::AudioSystem> system_;
};

}  // namespace quorvane::audio
