#include "src/endless/EndlessScenes.h"

#include <chrono>
#include <vector>

#include <exception>
#include <string>

namespace quorvane::endless {

EndlessScenes::EndlessScenes(engine::WorkTracker& work, Maker maker)
    : work_(work), maker_(std::move(maker)) {}

EndlessScenes::~EndlessScenes() {
    if (job_.valid()) {
        job_.wait();  // the maker must not outlive what it writes into
    }
}

void EndlessScenes::Request(std::uint64_t seed) {
    if (job_.valid()) {
        job_.wait();
    }
    // The worker sees only its copies: the maker and the seed.
    job_ = work_.Async([maker = maker_, seed]() -> engine::Result<EndlessScene> {
        std::vector<std::uint64_t> refused;
        std::string last;
        for (int i = 0; i < kMaxTries; ++i) {
            const std::uint64_t s = seed + static_cast<std::uint64_t>(i);
            engine::Result<EndlessScene> made = engine::Fail("no scene");
            try {
                made = maker(s);
            } catch (const std::exception& e) {
                made = engine::Fail(e.what());
            }
            if (made && made->validated) {
                made->refused = std::move(refused);
                return made;
            }
            // No logging here: the main thread reports the refused seeds it is handed.
            last = made ? "not validated" : made.error().message;
            refused.push_back(s);
        }
        return engine::Fail("no valid endless scene from seed " + std::to_string(seed) +
                            " on: " + last);
    });
}

std::optional<engine::Result<EndlessScene>> EndlessScenes::TryTake() {
    if (!job_.valid() || job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    return job_.get();
}

}  // namespace quorvane::endless
