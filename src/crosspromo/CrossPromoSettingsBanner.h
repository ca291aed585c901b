#pragma once
// The settings screen's banner that opens the list of promoted games. It removes itself
// when the configuration keeps it off; otherwise it shows while the promotion has
// something to show.

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace quorvane::modules::crosspromo {

class CrossPromoSettingsBanner final : public engine::Behaviour {
public:
    engine::Button* m_Btn = nullptr;  // set by whoever builds it, then Wire()
    void Wire();

protected:
    void OnDestroy() override;
};

}  // namespace quorvane::modules::crosspromo
