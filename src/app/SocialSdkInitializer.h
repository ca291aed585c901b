#pragma once
// Starts the social network's SDK once per process, however many ask: InitSocialSdk
// answers at once when it runs already, else queues the caller and (only the first time)
// starts the start-up on the background runner. The in-progress flag is set before that
// task is started, so two asks in one frame start the SDK once. The SDK is given
// kInitWaitSecs of unscaled time to answer; without an answer every caller hears false
// (a later ask tries again). While the SDK covers the game with its own screens, game time
// stands still. Main thread only; the SDK's callbacks only set atomics polled per frame.
// The state is process-wide (reset for tests).

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "src/app/IInitOrderService.h"

namespace engine {
class Runtime;
}
namespace sdk {
class SocialSdk;
}

namespace quorvane::services::initordermanager {

class SocialSdkInitializer final : public engine::Behaviour, public IInitOrderService {
public:
    static constexpr double kInitWaitSecs = 10.0;

    // The SDK must outlive the runtime.
    void SetupDI(sdk::SocialSdk* social) { sSdk = social; }

    static void InitSocialSdk(std::function<void(bool success)> completeCallback);
    static bool InitInProcess() { return initInProcess; }
    static void ResetForTests();

    engine::Task InitService(engine::CancellationToken token) override;
    std::string ServiceName() const override { return "SocialSdkInitializer"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Task StartUp(engine::Runtime& runtime, sdk::SocialSdk* social);

    static inline SocialSdkInitializer* s_instance = nullptr;
    static inline sdk::SocialSdk* sSdk = nullptr;
    static inline bool initInProcess = false;
    static inline std::vector<std::function<void(bool)>> callbacks;
    // Written by the SDK's thread: -1 nothing new, 0 the game is hidden, 1 shown again.
    static inline std::shared_ptr<std::atomic<int>> sVisibility;
};

}  // namespace quorvane::services::initordermanager
