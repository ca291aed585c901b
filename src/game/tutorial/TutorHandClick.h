#pragma once
// A tapping hand drawn in the picture: the hand presses (1.05 then 0.9 of its
// size) and a ring pulses out from the fingertip, forever. Its size on screen
// stays the same whatever the zoom (scale 1 ÷ zoom factor). Disabling or
// destroying it stops the loop and the zoom subscription.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSprite.h"
#include "src/game/IZoomInfo.h"

namespace quorvane {

class TutorHandClick final : public engine::Behaviour {
public:
    static constexpr int kSortingOrder = 60;

    engine::Node* handRT = nullptr;
    engine::Node* circleRT = nullptr;
    float defScale = 100.f;

    // Makes the hand and its ring under this node; `handHeight` in world units.
    void Build(const engine::UiSprite& hand, const engine::UiSprite& ring, float handHeight);
    void ShowAnim(engine::Vec3 worldPos, IZoomInfo* zoomInfo);
    void Hide();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    // The hand's scale for an authored value (defScale is its rest size).
    engine::Vec2 HandScale(float value) const;
    engine::Vec2 RingScale(float value) const;

    IZoomInfo* mZoomInfo = nullptr;
    std::shared_ptr<engine::Sequence> mSeq;
    engine::SpriteRenderer* ring_ = nullptr;
    float handBase_ = 1.f;
    float ringBase_ = 1.f;
};

}  // namespace quorvane
