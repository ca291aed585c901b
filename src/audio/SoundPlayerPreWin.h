/*
 * Supplies the pre-win clip's path, which the base class's Init hands to the clip loader.
 */
#pragma once

#include "src/audio/SoundPlayerAbstract.h"

namespace quorvane::audio {

class SoundPlayerPreWin final : public SoundPlayerAbstract {
public:
    using SoundPlayerAbstract::SoundPlayerAbstract;
    const char* mClipPath() const override { return "sounds/succsess_level"; }
};

}  // namespace quorvane::audio
