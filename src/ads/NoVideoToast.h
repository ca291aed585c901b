#pragma once
// Tells the player that no video can be shown now ("key_no_internet_panel_no_ads"):
// a panel near the top of the screen for a few seconds of unscaled time. Showing
// it again while it is up restarts its time; it never blocks input.

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/ui/UiKit.h"

namespace quorvane::ads {

class NoVideoToast final : public engine::Behaviour {
public:
    static constexpr float kShowSecs = 3.f;

    static NoVideoToast& Build(const ui::UiKit& kit, engine::Node& canvas);
    void Show();
    // The notice of this run, if any.
    static NoVideoToast* Current();
    bool Showing() const { return GetNode().ActiveSelf() && shownFor_ < kShowSecs; }
    int TimesShown() const { return timesShown_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::CanvasGroup* cg_ = nullptr;
    engine::Text* text_ = nullptr;
    float shownFor_ = 0.f;
    int timesShown_ = 0;
};

}  // namespace quorvane::ads
