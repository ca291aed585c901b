/*
 * Runs the win screen as a chain of callbacks: Show covers with the fader, turns the backdrop
 * opaque and uncovers again, Revealed may offer an ad, PopDescription scales the text in and
 * PopNext the button, and a press passes the caller's callback on to OfferNextLevel. Show, Hide
 * and HideImmediate raise generation_, and callbacks that come back later compare it with the
 * number they captured, so a reveal step left from an earlier showing stops. Next accepts presses
 * from the end of PopNext until the click or a Hide.
 */
#include "src/ui/FinishScreen.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiTweens.h"
#include "src/audio/SoundsController.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/TimerText.h"

namespace quorvane::ui {

void FinishScreen::Wire() {
    if (nextBtn) {
        nextBtn->OnClick.Add(this, [this] { OnNextClick(); });
    }
}

std::shared_ptr<engine::Sequence> FinishScreen::NewSeq() {
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    return seq;
}

void FinishScreen::KillSeqs() {
    for (auto* slot : {&mSeq, &mBackSeq}) {
        if (auto t = std::exchange(*slot, nullptr)) {
            t->Kill(false);
        }
    }
}

void FinishScreen::Show(std::function<void()> onShowComplete,
                        std::function<void()> nextClickCallback) {
    mOnShowCallback = std::move(onShowComplete);
    mCompleteCallback = std::move(nextClickCallback);
    shown_ = false;
    mNextLevelAdShowed = false;
    GetNode().SetActive(true);
    KillSeqs();
    // Numbers this showing; the callbacks below hold the number and stop once a later Show or Hide
    // has raised it.
    const unsigned gen = ++generation_;
    if (m_LeftPanelRT) {
        m_LeftPanelRT->SetAnchoredPosition(m_AchievesBtnHidePos);
    }
    if (descrText) {
        descrText->SetText(descrOverride.empty() ? EnglishTexts::Format("key_finishscreen_descr",
                                                                        GlobalGameData::Level())
                                                 : descrOverride);
        descrOverride.clear();
        descrText->GetNode().SetLocalScale({0.f, 0.f});
    }
    const int secondsLeft = GlobalGameData::Timer();
    if (timeLeftCell) {
        timeLeftCell->SetActive(secondsLeft > 0);
    }
    if (timeLeftText) {
        timeLeftText->SetText(TimerText::Format(secondsLeft));
    }
    if (wrongTapsText) {
        wrongTapsText->SetText(std::to_string(wrongTaps ? wrongTaps() : 0));
    }
    if (BackCG) {
        BackCG->SetAlpha(0.f);
    }
    if (nextBtnCG) {
        // Full alpha but zero scale: the button stays invisible until PopNext scales it up, and
        // can't be pressed until that has ended.
        nextBtnCG->SetAlpha(1.f);
        nextBtnCG->GetNode().SetLocalScale({0.f, 0.f});
    }
    if (nextBtn) {
        nextBtn->SetInteractable(false);
    }
    const bool calm = AccessibilitySettings::ReducedMotion();
    if (confettiGO) {
        confettiGO->SetActive(!calm);
    }
    if (raysTr) {
        raysTr->SetActive(!calm);
    }
    if (raysTr && !calm) {
        // One turn of 360 degrees takes 40 seconds; linear ease and incremental loops start each
        // turn at the angle where the last one ended, so no jump or slowdown shows at the seam.
        auto spin = engine::UiTweens::Rotation(*raysTr, raysTr->LocalRotation() + 360.f, 40.f);
        spin->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetDecorative(true);
        mBackSeq = spin;
    }
    audio::SoundsController::PlaySound(audio::SoundTypes::WinLevel);
    auto covered = [this, gen] {
        if (gen != generation_) {
            return;
        }
        if (BackCG) {
            BackCG->SetAlpha(1.f);
        }
        auto uncovered = [this, gen] {
            if (gen != generation_) {
                return;
            }
            // Taken out of the member before the call, so it runs once, and a new callback set by
            // a nested Show isn't wiped afterwards.
            if (auto cb = std::exchange(mOnShowCallback, nullptr)) {
                cb();
            }
            Revealed(gen);
        };
        if (fader) {
            fader->Hide(uncovered);
        } else {
            uncovered();
        }
    };
    if (fader) {
        fader->Show(covered);
    } else {
        covered();
    }
}

void FinishScreen::OfferNextLevel(ads::PlacementId placement, std::function<void()> done) {
    // Empties done before calling it, so a second call of this same wrapper does nothing.
    auto once = [done = std::move(done)]() mutable {
        if (auto cb = std::exchange(done, nullptr)) {
            cb();
        }
    };
    if (ads && ads->AdIsReady(placement, false)) {
        ads->ShowAd(placement, [once](ads::AdShowResTypes) mutable { once(); });
    } else if (crossPromoNextLevel) {
        crossPromoNextLevel(once);
    } else {
        once();
    }
}

void FinishScreen::Revealed(unsigned gen) {
    // One chance in two of the between-levels offer while the screen appears.
    const DataContext& ctx = DataContext::Current();
    // Needs the config value 1 and a draw of 0; without a random source the draw counts as 1, so
    // there is no offer.
    bool offer = GlobalGameData::cfg().AdGameNextLevelBeforeIsActive == 1 &&
                 (ctx.random ? ctx.random->Range(0, 2) : 1) == 0;
    if (!offer) {
        PopDescription(gen);
        return;
    }
    // The ad or promotion may report after the screen is gone, so self is tested before
    // generation_ is read. The flag is set whatever the offer came to, and OnNextClick then skips
    // its own offer.
    OfferNextLevel(ads::PlacementId::game_next_level_before,
                   [self = engine::Ref<FinishScreen>(*this), gen] {
                       if (self && gen == self->generation_) {
                           self->mNextLevelAdShowed = true;
                           self->PopDescription(gen);
                       }
                   });
}

void FinishScreen::PopDescription(unsigned gen) {
    auto seq = NewSeq();
    if (descrText) {
        seq->Append(engine::UiTweens::Scale(descrText->GetNode(), {1.f, 1.f}, 0.5f)
                        ->SetEase(engine::Ease::OutBack)
                        .shared_from_this());
    }
    seq->OnComplete([this, gen] {
        mSeq = nullptr;
        if (gen != generation_) {
            return;
        }
        auto next = [self = engine::Ref<FinishScreen>(*this), gen] {
            if (self && gen == self->generation_) {
                self->PopNext(gen);
            }
        };
        if (bannerStartInit) {
            bannerStartInit();
        }
        if (removeAdsAutoShow) {
            removeAdsAutoShow(next);
        } else {
            next();
        }
    });
    mSeq = seq;
}

void FinishScreen::PopNext(unsigned gen) {
    auto seq = NewSeq();
    if (nextBtnCG) {
        seq->Append(engine::UiTweens::Scale(nextBtnCG->GetNode(), {1.f, 1.f}, 0.5f)
                        ->SetEase(engine::Ease::OutBack)
                        .shared_from_this());
    }
    // Joined, so the panel slides while the button scales; an inactive panel stays at the hidden
    // position Show gave it.
    if (m_LeftPanelRT && m_LeftPanelRT->GetNode().ActiveInHierarchy()) {
        seq->Join(engine::UiTweens::AnchoredPosition(*m_LeftPanelRT, m_AchievesBtnShowPos, 0.5f)
                      ->SetEase(engine::Ease::OutBack)
                      .shared_from_this());
    }
    seq->OnComplete([this, gen] {
        mSeq = nullptr;
        if (gen != generation_) {
            return;
        }
        if (nextBtn) {
            nextBtn->SetInteractable(true);
        }
        // Set before the event, so listeners that ask IsShown get true.
        shown_ = true;
        OnShownEvent.Raise();
    });
    mSeq = seq;
}

void FinishScreen::OnNextClick() {
    if (nextBtn) {
        // Locks Next at once, and the callback is taken out below, so a second press can't advance
        // the game twice.
        nextBtn->SetInteractable(false);
    }
    auto cb = std::exchange(mCompleteCallback, nullptr);
    if (!cb) {
        return;
    }
    if (mNextLevelAdShowed) {
        cb();
        return;
    }
    // An ad or an offer between the levels, whatever its result; then the next level.
    OfferNextLevel(ads::PlacementId::game_next_level, std::move(cb));
}

void FinishScreen::Hide(std::function<void()> complete) {
    // Only the pop-in is stopped here; the rays keep turning under the closing fader until
    // OnDisable kills them.
    if (mSeq) {
        mSeq->Kill(false);
        mSeq = nullptr;
    }
    shown_ = false;
    const unsigned gen = ++generation_;
    std::vector<engine::Button*> buttons;
    GetNode().GetBehavioursInChildren(buttons, true);
    for (engine::Button* b : buttons) {
        // Only buttons that were pressable are locked and remembered, so one already disabled,
        // such as Next after its click, isn't enabled by the unlock.
        if (b->Interactable()) {
            b->SetInteractable(false);
            locked_.emplace_back(b);
        }
    }
    auto covered = [this, gen, complete = std::move(complete)] {
        // If Show ran again meanwhile, the newer showing keeps the screen active, but the buttons
        // are still unlocked and complete still runs.
        if (gen == generation_) {
            if (BackCG) {
                BackCG->SetAlpha(0.f);
            }
            GetNode().SetActive(false);
        }
        for (auto& ref : locked_) {
            if (auto* b = ref.Get()) {
                b->SetInteractable(true);
            }
        }
        locked_.clear();
        if (complete) {
            complete();
        }
    };
    if (fader) {
        fader->Show(std::move(covered));
    } else {
        covered();
    }
}

void FinishScreen::HideImmediate() {
    ++generation_;
    shown_ = false;
    GetNode().SetActive(false);
}

// Replays nothing and doesn't enable Next, so it fits only a screen whose reveal had finished.
void FinishScreen::Reactivate() {
    GetNode().SetActive(true);
    shown_ = true;
}

void FinishScreen::OnDisable() {
    KillSeqs();
}

void FinishScreen::OnDestroy() {
    KillSeqs();
}

}  // namespace quorvane::ui
