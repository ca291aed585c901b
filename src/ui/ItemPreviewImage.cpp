/*
 * Runs the two animations of one panel slot, a hop when it lights and a swell in the win wave, on
 * a single tween handle. Each start first kills what is running and restores the slot, so the two
 * do not overlap. Reservation (isSelected) and the lit picture are separate states: a slot can be
 * taken before SetOnState lights it. finishComplete_ is swapped out before it is called, which
 * answers a wave's caller once whether the animation ends, is killed or is finished early.
 */
#include "src/ui/ItemPreviewImage.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::ui {

// Stops without jumping to the end, so scale, position and glow may stay half-way; callers that go
// on using the slot follow it with RestPosition.
void ItemPreviewImage::Kill() {
    if (auto t = std::exchange(mSeq, nullptr)) {
        t->Kill(false);
    }
    // A wave cut short still reports, so the panel's caller is never left waiting.
    if (auto done = std::exchange(finishComplete_, nullptr)) {
        done();
    }
}

void ItemPreviewImage::Finish() {
    if (auto t = std::exchange(mSeq, nullptr)) {
        t->Kill(true);
    }
    RestPosition();
    if (bgAnimImg) {
        bgAnimImg->GetNode().SetActive(false);
    }
    if (auto done = std::exchange(finishComplete_, nullptr)) {
        done();
    }
}

void ItemPreviewImage::RestPosition() {
    // A hop cut short leaves the slot where it started.
    if (hasDefPos_) {
        if (auto* rt = engine::RectTransform::Of(GetNode())) {
            rt->SetAnchoredPosition(mDefAnchPos);
        }
        hasDefPos_ = false;
    }
    GetNode().SetLocalScale({1.f, 1.f});
}

void ItemPreviewImage::Init() {
    Kill();
    RestPosition();
    GetNode().SetActive(true);
    // Frees the slot, so ItemsContainer::GetOffItem can hand it out again.
    isSelected = false;
    if (bgAnimImg) {
        bgAnimImg->GetNode().SetActive(false);
    }
    if (offStateGO) {
        offStateGO->SetActive(true);
    }
    if (onStateGO) {
        onStateGO->SetActive(false);
    }
}

void ItemPreviewImage::SetOnState() {
    if (offStateGO) {
        offStateGO->SetActive(false);
    }
    if (onStateGO) {
        onStateGO->SetActive(true);
    }
}

void ItemPreviewImage::ShotAnim() {
    Kill();
    RestPosition();
    auto* rt = engine::RectTransform::Of(GetNode());
    if (!rt) {
        return;
    }
    // Read only after RestPosition: a hop restarted while 9 units up would otherwise take that
    // height for its rest, and the slot would creep upwards.
    mDefAnchPos = rt->AnchoredPosition();
    hasDefPos_ = true;
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    seq->Append(engine::UiTweens::Scale(GetNode(), {1.1f, 1.1f}, 0.1f)
                    ->SetEase(engine::Ease::OutSine)
                    .shared_from_this());
    // Joined to the scale, so the first 0.1 s grows, lifts by 15 and lights the glow together; the
    // second 0.1 s takes all three back.
    seq->Join(engine::UiTweens::AnchoredPosition(*rt, mDefAnchPos + engine::Vec2{0.f, 15.f}, 0.1f)
                  ->SetEase(engine::Ease::OutBack)
                  .shared_from_this());
    if (bgAnimImg) {
        bgAnimImg->GetNode().SetActive(true);
        bgAnimImg->SetAlpha(0.f);
        seq->Join(engine::UiTweens::Alpha(*bgAnimImg, 1.f, 0.1f)
                      ->SetEase(engine::Ease::OutSine)
                      .shared_from_this());
    }
    seq->Append(engine::UiTweens::Scale(GetNode(), {1.f, 1.f}, 0.1f)
                    ->SetEase(engine::Ease::InSine)
                    .shared_from_this());
    seq->Join(engine::UiTweens::AnchoredPosition(*rt, mDefAnchPos, 0.1f)
                  ->SetEase(engine::Ease::InSine)
                  .shared_from_this());
    if (bgAnimImg) {
        seq->Join(engine::UiTweens::Alpha(*bgAnimImg, 0.f, 0.1f)
                      ->SetEase(engine::Ease::InSine)
                      .shared_from_this());
    }
    seq->OnComplete([this] {
        mSeq = nullptr;
        // The slot is at rest again, so a later RestPosition must not move it back to a position
        // that a new layout may have replaced.
        hasDefPos_ = false;
        if (bgAnimImg) {
            bgAnimImg->GetNode().SetActive(false);
        }
    });
    mSeq = seq;
}

void ItemPreviewImage::ShowFinishAnim(std::function<void()> complete) {
    Kill();
    RestPosition();
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    seq->Append(engine::UiTweens::Scale(GetNode(), {1.2f, 1.2f}, 0.3f)
                    ->SetEase(engine::Ease::OutSine)
                    .shared_from_this());
    if (bgAnimImg) {
        bgAnimImg->GetNode().SetActive(true);
        bgAnimImg->SetAlpha(0.f);
        seq->Join(engine::UiTweens::Alpha(*bgAnimImg, 1.f, 0.3f)
                      ->SetEase(engine::Ease::OutSine)
                      .shared_from_this());
    }
    seq->Append(engine::UiTweens::Scale(GetNode(), {1.f, 1.f}, 0.2f)
                    ->SetEase(engine::Ease::InSine)
                    .shared_from_this());
    if (bgAnimImg) {
        seq->Join(engine::UiTweens::Alpha(*bgAnimImg, 0.f, 0.2f)
                      ->SetEase(engine::Ease::InSine)
                      .shared_from_this());
    }
    // Stored only now: the Kill at the top answers whatever finishComplete_ holds and would have
    // called this one before the animation ran.
    finishComplete_ = std::move(complete);
    seq->OnComplete([this] {
        mSeq = nullptr;
        if (bgAnimImg) {
            bgAnimImg->GetNode().SetActive(false);
        }
        if (auto done = std::exchange(finishComplete_, nullptr)) {
            done();
        }
    });
    mSeq = seq;
}

void ItemPreviewImage::OnDisable() {
    // The reservation stays: the stage interface is switched off while paused, and a
    // slot that forgot it would be handed out a second time.
    Finish();
}

void ItemPreviewImage::OnDestroy() {
    // Answers a waiting caller but, unlike Finish, does not touch the node or the glow image.
    Kill();
}

}  // namespace quorvane::ui
