/*
 * Plays an endless tap at one world point, with a hand that presses and a ring that grows and
 * fades. The root node's scale works against the zoom while the child nodes' scales carry the
 * animation, so the two never overwrite each other. Build must come before ShowAnim for there to
 * be something to animate. Stop is the one place that ends the sequence and the zoom subscription;
 * Hide only deactivates the node and leaves that to OnDisable.
 */
#include "src/game/tutorial/TutorHandClick.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane {
namespace {

// Where the fingertip is in the hand picture (0..1, origin bottom-left).
constexpr engine::Vec2 kFingertip{0.43f, 0.94f};
// The ring's full size relative to the hand's height.
constexpr float kRingToHand = 0.9f;

}  // namespace

void TutorHandClick::Build(const engine::UiSprite& hand, const engine::UiSprite& ring,
                           float handHeight) {
    engine::Node& node = GetNode();
    circleRT = &node.AddChild("Circle");
    ring_ = &circleRT->AddBehaviour<engine::SpriteRenderer>(ring.texture);
    ring_->SetSourceRect(ring.SourceRect());
    ring_->SetSortingOrder(kSortingOrder);
    handRT = &node.AddChild("Hand");
    auto& handRenderer = handRT->AddBehaviour<engine::SpriteRenderer>(hand.texture);
    handRenderer.SetSourceRect(hand.SourceRect());
    handRenderer.SetPivot(kFingertip);
    handRenderer.SetSortingOrder(kSortingOrder + 1);
    handRenderer.SetPixelsPerUnit(1.f);
    ring_->SetPixelsPerUnit(1.f);
    // At one pixel per unit an unscaled sprite is as tall as its source rectangle. A 240-pixel
    // hand with handHeight 120 gets base 0.5, and a 216-pixel ring gets 0.9 × 120 ÷ 216 = 0.5.
    // Without a sprite handHeight stands in for the pixels, so the division never meets an empty
    // rectangle.
    const float handPx = hand ? hand.SourceRect().height : handHeight;
    const float ringPx = ring ? ring.SourceRect().height : handHeight;
    handBase_ = handHeight / handPx;
    ringBase_ = kRingToHand * handHeight / ringPx;
    handRT->SetLocalScale(HandScale(defScale));
}

engine::Vec2 TutorHandClick::HandScale(float value) const {
    // With defScale 100 a value of 105 gives 1.05 times handBase_, and 100 gives the rest size.
    float s = handBase_ * value / defScale;
    return {s, s};
}

engine::Vec2 TutorHandClick::RingScale(float value) const {
    float s = ringBase_ * value / defScale;
    return {s, s};
}

void TutorHandClick::ShowAnim(engine::Vec3 worldPos, IZoomInfo* zoomInfo) {
    // A repeated call first drops the old loop and the old zoom source; otherwise two sequences
    // would drive the same nodes.
    Stop();
    mZoomInfo = zoomInfo;
    engine::Node& node = GetNode();
    if (mZoomInfo) {
        mZoomInfo->AddOnZoomChangedEvent(this, [this](float zoom) {
            if (zoom > 0.f) {
                GetNode().SetLocalScale({1.f / zoom, 1.f / zoom});
            }
        });
    }
    node.SetActive(true);
    node.SetWorldPosition(worldPos);
    // The handler only acts on later changes, so the current zoom is applied here: zoom 2 gives
    // scale 0.5. No zoom source counts as 1, and a zoom of zero or less falls back to scale 1.
    float zoom = mZoomInfo ? mZoomInfo->CurZoom() : 1.f;
    node.SetLocalScale(zoom > 0.f ? engine::Vec2{1.f / zoom, 1.f / zoom} : engine::Vec2{1.f, 1.f});
    if (!handRT || !circleRT || !ring_) {
        return;
    }
    // An earlier run may have stopped halfway through, so size, alpha and visibility are put back
    // to their starting values.
    handRT->SetLocalScale(HandScale(defScale));
    circleRT->SetActive(false);
    ring_->SetAlpha(1.f);
    circleRT->SetLocalScale(RingScale(1.f));

    auto& tweens = GetRuntime().Tweens();
    auto scaleOf = [&tweens](engine::Node* n, engine::Vec2 to, float seconds, engine::Ease ease) {
        auto t = tweens.To<engine::Vec2>([n] { return n->LocalScale(); },
                                         [n](engine::Vec2 v) { n->SetLocalScale(v); }, to, seconds);
        t->SetEase(ease);
        return t;
    };
    auto s = tweens.CreateSequence();
    s->SetUpdate(true).SetLink(node);
    // One turn lasts 1.3 s: 0.3 s of growing, 0.2 s of pressing, then 0.8 s in which the ring's
    // growth, its fade and the hand's return run side by side.
    s->Append(scaleOf(handRT, HandScale(1.05f * defScale), 0.3f, engine::Ease::Linear));
    s->Append(scaleOf(handRT, HandScale(0.9f * defScale), 0.2f, engine::Ease::Linear));
    s->AppendCallback([this] { circleRT->SetActive(true); });
    s->Append(scaleOf(circleRT, RingScale(defScale), 0.8f, engine::Ease::OutSine));
    auto* ring = ring_;
    auto fade = tweens.To<float>([ring] { return ring->Alpha(); },
                                 [ring](float a) { ring->SetAlpha(a); }, 0.f, 0.8f);
    fade->SetEase(engine::Ease::Linear);
    s->Join(fade);
    s->Join(scaleOf(handRT, HandScale(defScale), 0.8f, engine::Ease::OutSine));
    s->AppendCallback([this] {
        // The ring goes back to a hundredth of its size (1 ÷ defScale 100), opaque and hidden, so
        // that it stays out of sight during the next press.
        circleRT->SetLocalScale(RingScale(1.f));
        ring_->SetAlpha(1.f);
        circleRT->SetActive(false);
    });
    s->SetLoops(-1, engine::LoopType::Restart);
    mSeq = s;
}

void TutorHandClick::Hide() {
    GetNode().SetActive(false);
}

void TutorHandClick::Stop() {
    // mSeq is emptied before the kill, so a second Stop, as when disabling is followed by
    // destroying, finds nothing to do.
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
    if (mZoomInfo) {
        mZoomInfo->RemoveOnZoomChangedEvent(this);
        mZoomInfo = nullptr;
    }
}

void TutorHandClick::OnDisable() {
    Stop();
}

void TutorHandClick::OnDestroy() {
    Stop();
}

}  // namespace quorvane
