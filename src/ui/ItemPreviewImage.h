#pragma once
// One slot of the item panel: dark until its difference is found, then lit
// with a short hop and glow; part of the wave across the panel at the win.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

namespace quorvane::ui {

class ItemPreviewImage : public engine::Behaviour {
public:
    engine::Node* offStateGO = nullptr;
    engine::Node* onStateGO = nullptr;
    engine::Image* bgAnimImg = nullptr;

    void Init();
    void SetSelected() { isSelected = true; }
    void SetOnState();
    void ShotAnim();
    void ShowFinishAnim(std::function<void()> complete);
    bool IsOn() const { return isSelected; }
    bool IsLit() const { return onStateGO && onStateGO->ActiveSelf(); }
    bool IsAnimating() const { return mSeq != nullptr; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Kill();
    // An animation cut short by disabling lands on its end state and answers its caller.
    void Finish();
    void RestPosition();

    bool isSelected = false;
    std::shared_ptr<engine::Tween> mSeq;
    std::function<void()> finishComplete_;
    engine::Vec2 mDefAnchPos{};
    bool hasDefPos_ = false;
};

}  // namespace quorvane::ui
