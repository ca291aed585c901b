#pragma once
// The endless mode's supply of scenes: each is made on a worker thread while
// the previous one is played, and reaches the main thread only through the
// job's future, taken there once it is ready. A seed whose scene the validator
// refuses is never handed over; the next seed is tried instead, up to a bound.
//
// Threads: Request and TryTake on the main thread; the maker runs on the
// worker and must not touch game state. The job holds a work ticket, so a
// headless run waits for it as for any background work (same seed, same
// frames). Destroying the supply waits for a job still running.

#include <cstdint>
#include <functional>
#include <future>
#include <optional>

#include "engine/core/Error.h"
#include "engine/core/WorkTracker.h"
#include "src/endless/EndlessScene.h"

namespace quorvane::endless {

class EndlessScenes {
public:
    // Makes the scene of one seed; called on the worker thread.
    using Maker = std::function<engine::Result<EndlessScene>(std::uint64_t seed)>;
    static constexpr int kMaxTries = 12;

    EndlessScenes(engine::WorkTracker& work, Maker maker);
    ~EndlessScenes();
    EndlessScenes(const EndlessScenes&) = delete;
    EndlessScenes& operator=(const EndlessScenes&) = delete;

    // Starts making the scene of `seed` (or of the seeds after it, while the
    // validator refuses them). A request while one runs waits for it first.
    void Request(std::uint64_t seed);
    bool Busy() const { return job_.valid(); }
    // The finished job's scene, once; nothing while it runs or after none was asked.
    std::optional<engine::Result<EndlessScene>> TryTake();

private:
    engine::WorkTracker& work_;
    Maker maker_;
    std::future<engine::Result<EndlessScene>> job_;
};

}  // namespace quorvane::endless
