/*
 * Builds a ready-to-play sound player for a sound type. Each call adds a new child node under the
 * parent, gives it an audio source and then the matching player, and initialises that player
 * before returning it. Nothing is cached, so asking twice for the same type yields two nodes with
 * two players.
 */
#include "src/audio/SoundPlayersFactory.h"

#include <cassert>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "src/audio/SoundPlayerPreWin.h"
#include "src/audio/SoundPlayerSuccessClick1.h"
#include "src/audio/SoundPlayerSuccessClick2.h"
#include "src/audio/SoundPlayerSuccessClick3.h"
#include "src/audio/SoundPlayerSuccessClick4.h"
#include "src/audio/SoundPlayerSuccessClick5.h"
#include "src/audio/SoundPlayerUIClick.h"
#include "src/audio/SoundPlayerWinLevel.h"
#include "src/audio/SoundPlayerWrongClick.h"

namespace quorvane::audio {
namespace {

// Returns the base type so that every case of the switch below can assign to the same pointer,
// whichever player class it creates.
template <typename Player>
SoundPlayerAbstract& Add(engine::Node& node, const engine::Resources* resources) {
    return node.AddBehaviour<Player>(resources);
}

}  // namespace

// The result becomes the child node's name. With no default label, a compiler that checks enum
// switches can point out a sound type that has no case here.
const char* SoundPlayersFactory::Name(SoundTypes soundType) {
    switch (soundType) {
        case SoundTypes::WrongClick:
            return "WrongClick";
        case SoundTypes::SuccessClick_1:
            return "SuccessClick_1";
        case SoundTypes::SuccessClick_2:
            return "SuccessClick_2";
        case SoundTypes::SuccessClick_3:
            return "SuccessClick_3";
        case SoundTypes::SuccessClick_4:
            return "SuccessClick_4";
        case SoundTypes::SuccessClick_5:
            return "SuccessClick_5";
        case SoundTypes::WinLevel:
            return "WinLevel";
        case SoundTypes::PreWin:
            return "PreWin";
        case SoundTypes::ClickUI:
            return "ClickUI";
    }
    // Reached only by a value that none of the cases names.
    return "Unknown";
}

ISoundPlayer& SoundPlayersFactory::CreatePlayer(SoundTypes soundType, engine::Node& parent) {
    engine::Node& node = parent.AddChild(Name(soundType));
    node.SetLocalPosition({0.f, 0.f, 0.f});
    // The source has to be on the node before Init runs, because Init looks it up there and
    // otherwise logs an error and leaves the player mute.
    node.AddBehaviour<engine::AudioSource>(system_);
    SoundPlayerAbstract* player = nullptr;
    switch (soundType) {
        case SoundTypes::WrongClick:
            player = &Add<SoundPlayerWrongClick>(node, resources_);
            break;
        case SoundTypes::SuccessClick_1:
            player = &Add<SoundPlayerSuccessClick1>(node, resources_);
            break;
        case SoundTypes::SuccessClick_2:
            player = &Add<SoundPlayerSuccessClick2>(node, resources_);
            break;
        case SoundTypes::SuccessClick_3:
            player = &Add<SoundPlayerSuccessClick3>(node, resources_);
            break;
        case SoundTypes::SuccessClick_4:
            player = &Add<SoundPlayerSuccessClick4>(node, resources_);
            break;
        case SoundTypes::SuccessClick_5:
            player = &Add<SoundPlayerSuccessClick5>(node, resources_);
            break;
        case SoundTypes::WinLevel:
            player = &Add<SoundPlayerWinLevel>(node, resources_);
            break;
        case SoundTypes::PreWin:
            player = &Add<SoundPlayerPreWin>(node, resources_);
            break;
        case SoundTypes::ClickUI:
            player = &Add<SoundPlayerUIClick>(node, resources_);
            break;
    }
    // A new sound type needs a case in the switch above as well as one in Name.
    assert(player && "every sound type has a player");
    player->Init();
    return *player;
}

}  // namespace quorvane::audio
