#pragma once
// Samples the frame rate every 0.5 s of real time for the session event.

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace quorvane {

class FPSCounterLight : public engine::Behaviour {
public:
    // Average of the session's samples (integer division), 0 before the first.
    int SessionFPS() const { return count_ == 0 ? 0 : static_cast<int>(sum_ / count_); }
    bool needCountAverage = false;
    int FirstSamplesAverage() const { return firstCount_ == 0 ? 0 : firstSum_ / firstCount_; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    static constexpr double kSampleSeconds = 0.5;
    static constexpr std::int64_t kSumLimit = 2147473646;
    double sampleStart_ = 0.0;
    int frames_ = 0;
    std::int64_t sum_ = 0;
    std::int64_t count_ = 0;
    int firstSum_ = 0;
    int firstCount_ = 0;
};

}  // namespace quorvane
