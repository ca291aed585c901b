/*
 * Names the clip for a wrong click; the base class reads it when Init runs.
 */
#pragma once

#include "src/audio/SoundPlayerAbstract.h"

namespace quorvane::audio {

class SoundPlayerWrongClick final : public SoundPlayerAbstract {
public:
    using SoundPlayerAbstract::SoundPlayerAbstract;
    const char* mClipPath() const override { return "sounds/click_negative"; }
};

}  // namespace quorvane::audio
