#pragma once
// The banner unit: created at the bottom centre once its bid request has been
// answered. A show asked for before the banner exists is kept and happens as
// soon as it is created; a hide in between cancels it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "src/ads/IMediationAd.h"
#include "src/ads/MediationUnitDeps.h"
#include "src/ads/MediationUnitEvents.h"

namespace quorvane::ads {

class MediationAdBanner final : public engine::Behaviour, public IMediationAd {
public:
    // `adaptive`: the configuration's adaptive-banner switch.
    MediationAdBanner(MediationUnitDeps deps, bool adaptive)
        : deps_(std::move(deps)), adaptive_(adaptive) {}

    std::string NetworkName() const override { return {}; }
    std::string CreativeID() const override { return {}; }
    bool CanShow() const override { return true; }
    // Reports Watched at once.
    void Show(const std::string& placement, std::function<void(AdShowResTypes)> complete) override;
    void Hide() override;
    void Init() override;

    bool Created() const { return created_; }
    bool ShowPending() const { return pendingShow_; }
    bool BannerShowNow() const { return mBannerShowNow; }

protected:
    void Update() override;

private:
    engine::Task CreateTask();

    MediationUnitDeps deps_;
    bool adaptive_ = false;
    std::shared_ptr<MediationUnitEvents> events_ = std::make_shared<MediationUnitEvents>();
    bool created_ = false;
    bool pendingShow_ = false;
    bool mBannerShowNow = false;
};

}  // namespace quorvane::ads
