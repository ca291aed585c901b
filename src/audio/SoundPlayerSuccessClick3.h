#pragma once

#include "src/audio/SoundPlayerAbstract.h"

namespace quorvane::audio {

class SoundPlayerSuccessClick3 final : public SoundPlayerAbstract {
public:
    using SoundPlayerAbstract::SoundPlayerAbstract;
    // The fourth letter is Cyrillic "es" (U+0441, UTF-8 D1 81), as the packaged file is named.
    const char* mClipPath() const override { return "sounds/suc\xD1\x81sess_3"; }
};

}  // namespace quorvane::audio
