#pragma once
// Owns one player per sound effect and plays them on request, muted while the
// sounds setting is off. One per scene; PlaySound before it has started (or
// after it is gone) does nothing.

#include <array>

#include "engine/core/Behaviour.h"
#include "src/audio/ISoundPlayer.h"
#include "src/audio/ISoundPlayerFactory.h"
#include "src/audio/SoundTypes.h"

namespace quorvane::audio {

class SoundsController final : public engine::Behaviour {
public:
    ~SoundsController() override;

    static SoundsController* Instance() { return instance; }
    // Restarts that sound from its beginning, so a repeat does not overlap.
    static void PlaySound(SoundTypes needType);
    // The sound for the n-th item found in a level (counter already increased).
    static SoundTypes SuccessSoundFor(int foundItemsCount);

    void SetupDI(ISoundPlayerFactory* playersFactory) { mPlayersFactory = playersFactory; }
    ISoundPlayer* Player(SoundTypes type) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplySettings();
    void Unsubscribe();

    static inline SoundsController* instance = nullptr;
    ISoundPlayerFactory* mPlayersFactory = nullptr;
    // Players live on child nodes, so they go with this node.
    std::array<ISoundPlayer*, kSoundTypesCount> mPlayersDict{};
};

}  // namespace quorvane::audio
