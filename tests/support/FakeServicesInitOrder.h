#pragma once
// Outside-service start-up with nothing to start: full progress and done, at once.

#include <functional>

#include "engine/core/Behaviour.h"
#include "src/app/IServicesInitOrderManager.h"

namespace test_support {

class FakeServicesInitOrder final : public engine::Behaviour,
                                    public quorvane::IServicesInitOrderManager {
public:
    int calls = 0;
    void InitServices(std::function<void(float, float)> onProgress,
                      std::function<void()> complete) override {
        ++calls;
        if (onProgress) {
            onProgress(1.f, 1.f);
        }
        if (complete) {
            complete();
        }
    }
};

}  // namespace test_support
