/*
 * Names the level-win music clip; the inherited constructor passes the resources on to the base
 * class.
 */
#pragma once

#include "src/audio/SoundPlayerAbstract.h"

namespace quorvane::audio {

class SoundPlayerWinLevel final : public SoundPlayerAbstract {
public:
    using SoundPlayerAbstract::SoundPlayerAbstract;
    const char* mClipPath() const override { return "sounds/level_win_music"; }
};

}  // namespace quorvane::audio
