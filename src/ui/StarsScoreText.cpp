/*
 * Keeps a text in step with the stars score and bumps an icon when the number changes. Enabling
 * and the change event both go through Show, but only the event asks for a bump.
 */
#include "src/ui/StarsScoreText.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::ui {

void StarsScoreText::Awake() {
    sInstance = engine::Ref<StarsScoreText>(this);
    // Subscribed until OnDestroy, so the text and value follow the score even while the component
    // is disabled.
    GlobalGameData::OnStarsScoreChangedEvent().Add(this, [this](int value) { Show(value, true); });
}

void StarsScoreText::OnEnable() {
    Show(GlobalGameData::StarsScore(), false);
}

void StarsScoreText::OnDisable() {
    if (seq) {
        seq->Kill();
        seq.reset();
    }
    if (icon) {
        // A bump cut off halfway would otherwise leave the star enlarged.
        icon->GetNode().SetLocalScale({1.f, 1.f});
    }
}

void StarsScoreText::OnDestroy() {
    GlobalGameData::OnStarsScoreChangedEvent().Remove(this);
    // A newer instance may have taken the place; it must stay.
    if (sInstance.Get() == this) {
        sInstance.Reset();
    }
}

void StarsScoreText::Show(int value, bool bump) {
    const bool changed = value != mCurVal;
    mCurVal = value;
    if (starsText) {
        const std::string number = std::to_string(value);
        starsText->SetText(localization::LocalizationManager::Format(formatStr, {number}));
    }
    if (!bump || !changed || !icon || !IsActiveAndEnabled()) {
        return;
    }
    // A short bump of the star tells the change.
    if (seq) {
        seq->Kill();
    }
    engine::Node& star = icon->GetNode();
    // A change during a bump starts again from normal size.
    star.SetLocalScale({1.f, 1.f});
    seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(star);
    auto up = engine::UiTweens::Scale(star, {1.25f, 1.25f}, 0.15f);
    up->SetEase(engine::Ease::OutQuad);
    auto down = engine::UiTweens::Scale(star, {1.f, 1.f}, 0.15f);
    down->SetEase(engine::Ease::InQuad);
    seq->Append(up).Append(down);
}

}  // namespace quorvane::ui
