/*
 * Fills a table of players, one per sound value, from the injected factory and serves static play
 * requests through the current instance. SetupDI has to come before Start, which creates the
 * players, subscribes to settings changes and applies the current mute state.
 */
#include "src/audio/SoundsController.h"

#include "engine/core/Log.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::audio {

SoundsController::~SoundsController() {
    Unsubscribe();
}

void SoundsController::PlaySound(SoundTypes needType) {
    if (!instance) {
        return;
    }
    if (ISoundPlayer* player = instance->Player(needType)) {
        player->Stop();
        player->Play();
    }
}

SoundTypes SoundsController::SuccessSoundFor(int foundItemsCount) {
    if (foundItemsCount >= 1 && foundItemsCount <= 5) {
        // A count of 3 gives 1 + 3 - 1 = 3, SuccessClick_3; this relies on the five values being
        // consecutive.
        return static_cast<SoundTypes>(static_cast<int>(SoundTypes::SuccessClick_1) +
                                       foundItemsCount - 1);
    }
    return SoundTypes::SuccessClick_5;
}

ISoundPlayer* SoundsController::Player(SoundTypes type) const {
    int i = static_cast<int>(type);
    return i >= 0 && i < kSoundTypesCount ? mPlayersDict[i] : nullptr;
}

void SoundsController::Start() {
    instance = this;
    if (!mPlayersFactory) {
        engine::Log::Error("[SoundsController::Start] no players factory; sounds are off");
    } else {
        for (int i = 0; i < kSoundTypesCount; ++i) {
            mPlayersDict[i] = &mPlayersFactory->CreatePlayer(static_cast<SoundTypes>(i), GetNode());
        }
    }
    GlobalGameData::OnSettingsChangedEvent().Add(this, [this] { ApplySettings(); });
    // The event reports later changes only, so the present setting is applied here once.
    ApplySettings();
}

void SoundsController::ApplySettings() {
    const bool mute = !GlobalGameData::SoundsEnabled();
    for (ISoundPlayer* player : mPlayersDict) {
        if (player) {
            player->Mute(mute);
        }
    }
}

void SoundsController::OnDestroy() {
    Unsubscribe();
    mPlayersDict.fill(nullptr);
}

void SoundsController::Unsubscribe() {
    GlobalGameData::OnSettingsChangedEvent().Remove(this);
    // A newer controller may already have taken the slot in its Start; the check leaves that one
    // registered.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace quorvane::audio
