#pragma once
// An internet checker whose answer is a field: immediate checks are answered on the next
// frame (as a probe would), each pending callback once, with `online` as it is then.
// `onProbe` runs just before the answer (to look at the screen during the check).

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/services/IInternetChecker.h"

namespace test_support {

class FakeInternetChecker final : public engine::Behaviour, public quorvane::IInternetChecker {
public:
    bool online = true;
    std::function<void()> onProbe;
    int checks = 0;

    bool InternetAvailable() const override { return online; }
    void CheckInternetConnectionImmediate(std::function<void(bool)> callback) override {
        ++checks;
        pending_.push_back(std::move(callback));
    }
    bool Pending() const { return !pending_.empty(); }

protected:
    void Update() override {
        if (pending_.empty()) {
            return;
        }
        if (onProbe) {
            onProbe();
        }
        for (auto& cb : std::exchange(pending_, {})) {
            cb(online);
        }
    }

private:
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace test_support
