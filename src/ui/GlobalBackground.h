#pragma once
// The full-screen opaque fader that covers every transition: show it, swap what
// lies beneath while the screen is covered, hide it.
//
// Callbacks wait for the state they asked for: a Show callback runs only once
// the screen is fully covered (a second Show during the fade-in waits too), a
// Hide callback once the fader is gone. A fade reversed half-way keeps the
// other direction's callbacks queued until that state is next reached.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tweener.h"
#include "engine/ui/Image.h"

namespace quorvane::ui {

class GlobalBackground : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // The full-screen image to fade (on this node or a child).
    void SetImage(engine::Image* image) { mImg = image; }

    void Show(std::function<void()> completeCallback);
    void Hide(std::function<void()> completeCallback);
    void ShowNow();
    // Shows, and calls `settled` once with true when covered, or with false when the
    // fade-in was reversed and the fader is gone instead: a screen waiting to be covered
    // must not wait for a cover that never comes.
    void ShowOrSettle(std::function<void(bool covered)> settled);

    // Shown or being shown.
    bool IsShown() const { return mShowed; }
    // Opaque and still.
    bool IsCovering() const;
    float Alpha() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fade(float to);
    void Reached(bool shown);
    void KillFade();
    void SetAlpha(float a);

    engine::Image* mImg = nullptr;
    bool mShowed = false;
    bool fading_ = false;
    std::shared_ptr<engine::Tweener<float>> mSeq;
    std::vector<std::function<void()>> showWaiters_, hideWaiters_;
    std::vector<std::function<void(bool)>> settleWaiters_;
};

}  // namespace quorvane::ui
