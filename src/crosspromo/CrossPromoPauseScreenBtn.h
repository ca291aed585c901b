#pragma once
// The start/pause screen's button that opens the list of promoted games. It removes
// itself when the configuration keeps it off; otherwise it shows from the configured
// level on, while the promotion has something to show, re-checked on every level change
// and promotion notification.

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace quorvane::modules::crosspromo {

class CrossPromoPauseScreenBtn final : public engine::Behaviour {
public:
    engine::Button* m_Btn = nullptr;  // set by whoever builds it, then Wire()
    void Wire();

protected:
    void OnDestroy() override;

private:
    void UpdateVisibility();
};

}  // namespace quorvane::modules::crosspromo
