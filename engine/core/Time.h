#pragma once
// Frame time as behaviours read it. Scaled values follow timeScale (0 pauses
// game time); unscaled values follow the frame clock regardless.

#include <cstdint>

namespace engine {

class Time {
public:
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TotalTime() const { return time_; }
    double UnscaledTotalTime() const { return unscaledTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    std::int64_t FrameCount() const { return frameCount_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.f ? step : fixedDeltaTime_; }

    // Called by the runtime at the start of each frame with the real frame delta.
    void BeginFrame(float unscaledDelta) {
        unscaledDeltaTime_ = unscaledDelta;
        deltaTime_ = unscaledDelta * timeScale_;
        unscaledTime_ += unscaledDelta;
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.f;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
