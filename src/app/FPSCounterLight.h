#pragma once
// Samples the frame rate every 0.5 s of real time for the session event.
//
// Where frames are paced (a window), a loop pass is not a frame the player sees: a still
// screen loops at 10 fps drawing nothing, ornaments reach the screen at 30 fps. Given the
// count of frames that reached the screen (`shown`), the counter measures those, and only
// while they keep coming: a gap of more than kStillSeconds without one drops the sample under
// way, and the next sample starts with the next frame shown. So the figure says how smoothly
// things moved, not how long the screen stood still. Without `shown` (headless, virtual
// time) every frame counts.

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

namespace quorvane {

class FPSCounterLight : public engine::Behaviour {
public:
    explicit FPSCounterLight(std::function<std::uint64_t()> shown = {})
        : shown_(std::move(shown)) {}

    // Average of the session's samples (integer division), 0 before the first.
    int SessionFPS() const { return count_ == 0 ? 0 : static_cast<int>(sum_ / count_); }
    bool needCountAverage = false;
    int FirstSamplesAverage() const { return firstCount_ == 0 ? 0 : firstSum_ / firstCount_; }

    static constexpr double kSampleSeconds = 0.5;
    // Longer than any gap between frames of something moving (the idle pace is 0.1 s).
    static constexpr double kStillSeconds = 0.25;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    void CountShown(double drawnAt);
    void EndSampleIfDue(double now);

    static constexpr std::int64_t kSumLimit = 2147473646;
    std::function<std::uint64_t()> shown_;
    double sampleStart_ = 0.0;
    std::uint64_t frames_ = 0;
    std::uint64_t lastShown_ = 0;
    double lastShownAt_ = 0.0;
    double lastPass_ = 0.0;  // when the pass began that drew what `shown` now counts
    bool moving_ = false;
    std::int64_t sum_ = 0;
    std::int64_t count_ = 0;
    int firstSum_ = 0;
    int firstCount_ = 0;
};

}  // namespace quorvane
