#pragma once
// Starts the outside services: the ordered list one after another, each given at
// most kServiceTimeoutSecs of unscaled time (a late service goes on unwatched), the
// immediate list all at once when first started. Progress goes out as fractions
// (done/all, next/all); an empty ordered list reports (1, 1). `complete` is called
// exactly once, also when the manager goes away mid-way (both token sources are
// cancelled then). Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "src/app/IInitOrderService.h"
#include "src/app/IServicesInitOrderManager.h"

namespace quorvane::services::initordermanager {

class ServicesInitOrderManager final : public engine::Behaviour, public IServicesInitOrderManager {
public:
    static constexpr double kServiceTimeoutSecs = 3.0;
    static constexpr float kFirstWaitSecs = 0.3f;
    static constexpr float kBetweenWaitSecs = 0.2f;

    using ServiceList = std::vector<std::shared_ptr<IInitOrderService>>;
    ServiceList m_ServicesByOrderList;
    ServiceList m_ServicesStartImmediateList;

    void InitServices(std::function<void(float, float)> onProgress,
                      std::function<void()> complete) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task Run(std::function<void(float, float)> onProgress, std::function<void()> complete);

    engine::CancellationSource mCancelImmediatesList;
    engine::CancellationSource mCancelOrderedList;
};

}  // namespace quorvane::services::initordermanager
