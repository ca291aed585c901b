#pragma once
// The game's one vibration rule: vibrate only when the device has a vibrator
// and the vibration setting is on. The desktop has no vibrator motor: a
// vibration is logged and, when it lasts long enough to be seen (a frame or
// more), handed to the shake hook, which the composition root wires to the
// cameras.

#include <functional>

namespace quorvane::audio {

struct VibrationDef {
    bool hasVibrator = true;
    // Called with the duration in milliseconds; empty: no shake.
    std::function<void(int milliseconds)> shake;
    int minShakeMilliseconds = 17;  // one frame at 60 fps
};

class Vibration {
public:
    explicit Vibration(VibrationDef def = {}) : def_(std::move(def)) {}

    bool HasVibrator() const { return def_.hasVibrator; }
    // True when it vibrated.
    bool Vibrate(int milliseconds) const;

private:
    VibrationDef def_;
};

}  // namespace quorvane::audio
