/*
 * Keeps three independent states of one button in step: the stock shown, the lock count and the
 * running fade. Stock changes arrive through the event Wire() subscribes to, and ShowCount()
 * passes them on to the badges and to the internet registration. That registration also depends on
 * the node being enabled, so OnEnable, OnDisable and SetInternet recompute it too. At most one
 * fade is held in mFadeSeq, and a new one kills the one before it.
 */
#include "src/ui/BoosterHintBtn.h"

#include "engine/core/Node.h"
#include "engine/ui/UiTweens.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::ui {

void BoosterHintBtn::Wire() {
    if (btn) {
        btn->OnClick.Add(this, [this] { onClick_.Raise(); });
    }
    GlobalGameData::OnBoosterHintCountChangedEvent().Add(this, [this](int n) { ShowCount(n); });
    ShowCount(GlobalGameData::BoosterHintCount());
}

void BoosterHintBtn::SetInternet(IInternetButtons* internet) {
    // The old checker must let go of the button before internet_ is replaced, since afterwards
    // nothing here could reach it.
    if (auto* old = Internet(); old && internetRegistered_) {
        old->UnregisterBoosterButton(*this);
    }
    internetRegistered_ = false;
    internet_ = internet;
    internetAlive_ = engine::Ref<engine::Behaviour>(dynamic_cast<engine::Behaviour*>(internet));
    UpdateInternetRegistration();
}

void BoosterHintBtn::UpdateInternetRegistration() {
    auto* internet = Internet();
    const bool want = internet && IsActiveAndEnabled() && mCurCounter <= 0;
    if (!internet || want == internetRegistered_) {
        return;
    }
    // The flag is set before the call, so a nested update during it finds nothing left to change.
    internetRegistered_ = want;
    if (want) {
        internet->RegisterBoosterButton(*this);
    } else {
        internet->UnregisterBoosterButton(*this);
    }
}

void BoosterHintBtn::ShowCount(int count) {
    mCurCounter = count;
    if (countText) {
        countText->SetText(std::to_string(count));
    }
    if (counterPanel) {
        counterPanel->SetActive(count > 0);
    }
    if (adsPanel) {
        adsPanel->SetActive(count <= 0);
    }
    UpdateInternetRegistration();
}

void BoosterHintBtn::ApplyLock() {
    if (btn) {
        btn->SetInteractable(lockCounter == 0);
    }
}

void BoosterHintBtn::ShowPreloader() {
    if (m_AdPreloader) {
        m_AdPreloader->Show();
    }
}

void BoosterHintBtn::HidePreloader() {
    if (m_AdPreloader) {
        m_AdPreloader->Hide();
    }
}

void BoosterHintBtn::ResetLocks() {
    lockCounter = 0;
    ApplyLock();
}

void BoosterHintBtn::EnableBtn(bool enable) {
    if (enable) {
        // Two disables give 2, and the first enable gives 1, still locked. A surplus enable stays
        // at 0, so it cannot cancel a later disable.
        lockCounter = lockCounter > 0 ? lockCounter - 1 : 0;
    } else {
        ++lockCounter;
    }
    ApplyLock();
}

void BoosterHintBtn::KillFade() {
    // The field is emptied before the kill, so code run by the kill sees no fade in progress.
    if (auto t = std::exchange(mFadeSeq, nullptr)) {
        t->Kill(false);
    }
}

void BoosterHintBtn::FinishFade() {
    if (auto t = std::exchange(mFadeSeq, nullptr)) {
        t->Kill(true);
    }
}

void BoosterHintBtn::HideImmediate() {
    GetNode().SetActive(false);
}

void BoosterHintBtn::ShowAnim(std::function<void()> complete) {
    GetNode().SetActive(true);
    KillFade();
    if (!cg) {
        if (complete) {
            complete();
        }
        return;
    }
    cg->SetAlpha(0.f);
    auto fade = engine::UiTweens::Alpha(*cg, 1.f, 0.5f);
    fade->SetEase(engine::Ease::Linear);
    fade->OnComplete([this, complete = std::move(complete)] {
        // Cleared before the caller's callback, which may start another fade. Clearing it
        // afterwards would lose the handle to that new one.
        mFadeSeq = nullptr;
        if (complete) {
            complete();
        }
    });
    mFadeSeq = fade;
}

void BoosterHintBtn::HideAnim(std::function<void()> complete) {
    // With nothing to fade the caller is still answered, at once. A finished fade leaves the node
    // active at alpha 0; HideImmediate() is what deactivates it.
    if (!GetNode().ActiveSelf() || !cg) {
        if (complete) {
            complete();
        }
        return;
    }
    KillFade();
    auto fade = engine::UiTweens::Alpha(*cg, 0.f, 0.3f);
    fade->SetEase(engine::Ease::Linear);
    fade->OnComplete([this, complete = std::move(complete)] {
        mFadeSeq = nullptr;
        if (complete) {
            complete();
        }
    });
    mFadeSeq = fade;
}

void BoosterHintBtn::OnEnable() {
    KillFade();
    GetNode().SetLocalScale({1.f, 1.f});
    UpdateInternetRegistration();
}

void BoosterHintBtn::OnDisable() {
    FinishFade();
    GetNode().SetLocalScale({1.f, 1.f});
    UpdateInternetRegistration();
}

void BoosterHintBtn::OnDestroy() {
    KillFade();
    GlobalGameData::OnBoosterHintCountChangedEvent().Remove(this);
}

}  // namespace quorvane::ui
