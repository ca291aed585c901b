#pragma once
// The headless tour: once level 1 is in play, shows each TourStop in turn over it and has
// its picture taken, then quits. Virtual time: each stop settles for kSettleSeconds
// before its picture (every show animation is shorter), then is put away and given
// kGapSeconds before the next.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/app/TourStops.h"

namespace quorvane {

class TourBot : public engine::Behaviour {
public:
    static constexpr double kSettleSeconds = 1.5;
    static constexpr double kGapSeconds = 1.0;
    static constexpr double kLevelWaitSeconds = 120.0;

    // `shoot(name)` takes the picture of what is on screen as "<name>.png".
    TourBot(std::vector<TourStop> stops, std::function<void(const std::string&)> shoot)
        : stops_(std::move(stops)), shoot_(std::move(shoot)) {}

    // Every stop was visited (false also when the level never came up).
    bool Finished() const { return finished_; }
    // The pictures asked for, in order.
    const std::vector<std::string>& Shots() const { return shots_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Step { WaitLevel, Show, Shoot, Hide, Done };
    void Shoot(const std::string& name);
    void ClosePopups();

    std::vector<TourStop> stops_;
    std::function<void(const std::string&)> shoot_;
    std::vector<std::string> shots_;
    Step step_ = Step::WaitLevel;
    std::size_t next_ = 0;
    double at_ = 0.0;  // virtual time of the next step
    bool levelShown_ = false;
    bool finished_ = false;
};

}  // namespace quorvane
