/*
 * Names the interface click's clip; loading, muting and playback all come from the base class.
 */
#pragma once

#include "src/audio/SoundPlayerAbstract.h"

namespace quorvane::audio {

class SoundPlayerUIClick final : public SoundPlayerAbstract {
public:
    using SoundPlayerAbstract::SoundPlayerAbstract;
    const char* mClipPath() const override { return "sounds/click"; }
};

}  // namespace quorvane::audio
