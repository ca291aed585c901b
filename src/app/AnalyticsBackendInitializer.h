#pragma once
// Starts the analytics back-end: asks its SDK to check (and where it can, fix) what it
// needs on the device, and tells every caller of CheckCanUseBackend the answer — at once
// once it is known, else when it comes. Cancelled before the answer, the callers wait on
// (a later start answers them). The answer is process-wide (reset for tests).
// Main thread only; the SDK answers on its own thread into an atomic polled per frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "src/app/IInitOrderService.h"

namespace sdk {
class AnalyticsBackendSdk;
}

namespace quorvane::services::initordermanager {

class AnalyticsBackendInitializer final : public engine::Behaviour, public IInitOrderService {
public:
    void SetupDI(sdk::AnalyticsBackendSdk* backend) { backend_ = backend; }

    static AnalyticsBackendInitializer* Instance() { return s_instance; }
    static void CheckCanUseBackend(std::function<void(bool canUse)> checkCallback);
    static bool Inited() { return mInited; }
    static void ResetForTests();

    engine::Task InitService(engine::CancellationToken token) override;
    std::string ServiceName() const override { return "AnalyticsBackendInitializer"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    sdk::AnalyticsBackendSdk* backend_ = nullptr;

    static inline AnalyticsBackendInitializer* s_instance = nullptr;
    static inline bool mInited = false;
    static inline bool mCanUseBackend = false;
    static inline std::vector<std::function<void(bool)>> mCheckCanUseCallbacksList;
};

}  // namespace quorvane::services::initordermanager
