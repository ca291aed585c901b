/*
 * Checks a vibration request against duration, device and setting, then logs it.
 */
#include "src/audio/Vibration.h"

#include "engine/core/Log.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::audio {

bool Vibration::Vibrate(int milliseconds) const {
    if (milliseconds <= 0 || !HasVibrator() || !GlobalGameData::VibroEnabled()) {
        return false;
    }
    engine::Log::Info("[Vibration] vibrate {} ms", milliseconds);
    // With the default minimum, 10 ms returns true without a shake.
    if (def_.shake && milliseconds >= def_.minShakeMilliseconds) {
        def_.shake(milliseconds);
    }
    return true;
}

}  // namespace quorvane::audio
