#include "src/app/FPSCounterLight.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace quorvane {
void FPSCounterLight::Start() {
    sampleStart_ = GetRuntime().GetTime().UnscaledTotalTime();
    if (shown_) {
        lastShown_ = shown_();
        lastPass_ = sampleStart_;
    }
}

void FPSCounterLight::Update() {
    const double now = GetRuntime().GetTime().UnscaledTotalTime();
    if (shown_) {
        // A frame reaches the screen at the end of a pass; this pass sees it, after the
        // pause that followed (up to the idle pace): it counts at the pass that drew it.
        CountShown(std::exchange(lastPass_, now));
        return;
    }
    ++frames_;
    EndSampleIfDue(now);
}

void FPSCounterLight::CountShown(double drawnAt) {
    const std::uint64_t shown = shown_();
    if (shown == lastShown_) {
        return;
    }
    const std::uint64_t fresh = shown - lastShown_;
    lastShown_ = shown;
    const bool afterStill = !moving_ || drawnAt - lastShownAt_ > kStillSeconds;
    lastShownAt_ = drawnAt;
    if (afterStill) {
        // The time before this frame was a still screen: the sample starts here.
        moving_ = true;
        frames_ = 0;
        sampleStart_ = drawnAt;
        return;
    }
    frames_ += fresh;
    EndSampleIfDue(drawnAt);
}

void FPSCounterLight::EndSampleIfDue(double now) {
    const double elapsed = now - sampleStart_;
    if (elapsed < kSampleSeconds) {
        return;
    }
    // Round half to even, as the platform's rounding does.
    int sample = static_cast<int>(std::nearbyint(static_cast<double>(frames_) / elapsed));
    if (sum_ <= kSumLimit) {
        sum_ += sample;
        ++count_;
    }
    if (needCountAverage && firstCount_ < 500) {
        firstSum_ += sample;
        ++firstCount_;
    }
    frames_ = 0;
    sampleStart_ = now;
}

void FPSCounterLight::OnApplicationFocus(bool focused) {
    if (focused) {
        sum_ = 0;
        count_ = 0;
    } else {
        engine::Log::Info("[Session FPS] {}", SessionFPS());
    }
}

}  // namespace quorvane
