#include "src/app/FPSCounterLight.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace quorvane {
void FPSCounterLight::Start() {
    sampleStart_ = GetRuntime().GetTime().UnscaledTotalTime();
}

void FPSCounterLight::Update() {
    ++frames_;
    double now = GetRuntime().GetTime().UnscaledTotalTime();
    double elapsed = now - sampleStart_;
    if (elapsed < kSampleSeconds) {
        return;
    }
    // Round half to even, as the platform's rounding does.
    int sample = static_cast<int>(std::nearbyint(frames_ / elapsed));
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
