/*
 * Runs the hint offer as a two-state panel: a request passes the checks and the roll, ShowPanel
 * starts the slide, the wobble and the draining bar, and HidePanel ends them. Update drives the
 * bar from unscaled time and hides the panel when it is empty. Accepting pauses the game for the
 * ad, and one shared resume step lifts the pause on each way out of the ad's callback. The state
 * turns to Hided as the slide out begins, not when it ends.
 */
#include "src/game/PlayerStupidPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::playerstupidpanel {

using ads::AdShowResTypes;
using ads::PlacementId;

PlayerStupidPanel* PlayerStupidPanel::sInstance = nullptr;

void PlayerStupidPanel::ShowOffer() {
    if (mShowState == ShowStates::Hided) {
        ShowPanel(nullptr);
    }
}

void PlayerStupidPanel::Wire() {
    if (m_AddHint2Btn) {
        m_AddHint2Btn->OnClick.Add(this, [this] { OnAcceptClick(); });
    }
    if (m_MovePanel) {
        m_MovePanel->SetAnchoredPosition(m_HidePos);
    }
}

void PlayerStupidPanel::OnDestroy() {
    // A newer panel may have registered itself in Awake, so only the panel's own registration is
    // cleared.
    if (sInstance == this) {
        sInstance = nullptr;
    }
    KillSlide();
    KillWobble(false);
}

// Share of the bar still left: with a limit of 10 s and 2.5 s elapsed it gives 0.75. The guard
// avoids dividing by zero before the first showing.
float PlayerStupidPanel::Progress() const {
    return limit_ > 0.f ? 1.f - elapsed_ / limit_ : 0.f;
}

void PlayerStupidPanel::OnSuccessMove(std::function<void(ShowRes)> onShow) {
    const GameConfig& cfg = GlobalGameData::cfg();
    const bool may = mShowState == ShowStates::Hided && cfg.GamePlayHintOffer_Active == 1 &&
                     GlobalGameData::Level() >= cfg.GamePlayHintOffer_StartOnLevel &&
                     GlobalGameData::BoosterHintCount() == 0 && mCheckCnt <= 0 &&
                     cfg.GamePlayHintOffer_ProgressSecs > 0 && deps_.ads;
    // The only booster on offer is the hint.
    if (may && deps_.ads->AdIsReady(PlacementId::GamePlayHint, true)) {
        // Counted only once an ad is ready, so a request without one doesn't use up the level's
        // roll; a lost roll does.
        ++mCheckCnt;
        // Without a random source the draw is 99, which shows the panel only at a chance of 100.
        // At a chance of 30, a draw of 29 shows it and 30 does not.
        int r = deps_.random ? deps_.random->Range(0, 100) : 99;
        if (r < cfg.GamePlayHintOffer_ShowChancePercent) {
            ShowPanel(onShow);
            return;
        }
    }
    if (onShow) {
        onShow(ShowRes::None);
    }
}

// Answers the request first, then resets every visible part, because the previous slide out may
// still be running. ShowOffer passes a null callback, so nobody is answered then.
void PlayerStupidPanel::ShowPanel(const std::function<void(ShowRes)>& onShow) {
    if (onShow) {
        onShow(ShowRes::Hint);
    }
    KillSlide();
    progressing_ = false;
    mShowState = ShowStates::Showed;
    if (m_MovePanel) {
        m_MovePanel->SetAnchoredPosition(m_HidePos);
    }
    if (m_ProgressImg) {
        m_ProgressImg->SetFillAmount(1.f);
    }
    if (m_AddHint2Btn) {
        m_AddHint2Btn->SetInteractable(true);
    }
    Slide(m_ShowPos, engine::Ease::OutBack);
    StartWobble();
    elapsed_ = 0.f;
    limit_ = static_cast<float>(GlobalGameData::cfg().GamePlayHintOffer_ProgressSecs);
    progressing_ = true;
    engine::Log::Info("[PlayerStupidPanel] offer shown");
}

void PlayerStupidPanel::Update() {
    if (!progressing_ || GlobalGameData::Pause) {
        return;
    }
    // Clamping to the limit makes the bar end at exactly 0 and lets the test below succeed.
    elapsed_ = std::min(elapsed_ + GetRuntime().GetTime().UnscaledDeltaTime(), limit_);
    if (m_ProgressImg) {
        m_ProgressImg->SetFillAmount(Progress());
    }
    if (elapsed_ >= limit_) {
        HidePanel();
    }
}

void PlayerStupidPanel::HidePanel() {
    // Without this guard, a level end after the bar ran out would start the slide out again.
    if (mShowState == ShowStates::Hided) {
        return;
    }
    progressing_ = false;
    KillSlide();
    KillWobble(true);
    mShowState = ShowStates::Hided;
    Slide(m_HidePos, engine::Ease::InBack);
}

// Leaves a running slide alone, so callers call KillSlide first.
void PlayerStupidPanel::Slide(engine::Vec2 to, engine::Ease ease) {
    if (!m_MovePanel) {
        return;
    }
    auto t = engine::UiTweens::AnchoredPosition(*m_MovePanel, to, kSlideSeconds);
    t->SetEase(ease);
    mMoveSeq = t;
}

// Rests for half the bar's time, then shakes for 0.8 s in shrinking swings, and repeats. With 10 s
// configured, one round lasts 5.8 s. The last step returns to 0 degrees, so the button rests
// upright.
void PlayerStupidPanel::StartWobble() {
    KillWobble(false);
    if (!m_AddHint2Btn) {
        return;
    }
    engine::Node& btn = m_AddHint2Btn->GetNode();
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(btn);
    s->AppendInterval(static_cast<float>(GlobalGameData::cfg().GamePlayHintOffer_ProgressSecs) *
                      0.5f);
    const std::pair<float, float> steps[] = {{15.f, 0.05f}, {-15.f, 0.05f}, {10.f, 0.1f},
                                             {-10.f, 0.1f}, {2.f, 0.15f},   {-2.f, 0.15f},
                                             {0.f, 0.2f}};
    for (auto [angle, seconds] : steps) {
        auto turn = engine::UiTweens::Rotation(btn, angle, seconds);
        turn->SetEase(engine::Ease::Linear);
        s->Append(turn);
    }
    s->SetLoops(-1, engine::LoopType::Restart);
    mIdleSeq = s;
}

void PlayerStupidPanel::KillSlide() {
    if (auto t = std::exchange(mMoveSeq, nullptr)) {
        t->Kill(false);
    }
}

// `complete` also turns the button upright, since a kill may catch it in mid-swing; OnDestroy
// passes false and leaves the button untouched.
void PlayerStupidPanel::KillWobble(bool complete) {
    if (auto s = std::exchange(mIdleSeq, nullptr)) {
        s->Kill(false);
    }
    if (complete && m_AddHint2Btn) {
        m_AddHint2Btn->GetNode().SetLocalRotation(0.f);
    }
}

void PlayerStupidPanel::OnAcceptClick() {
    if (!deps_.ads || mShowState != ShowStates::Showed) {
        return;
    }
    auto interactable = [this](bool on) {
        if (m_AddHint2Btn) {
            m_AddHint2Btn->SetInteractable(on);
        }
    };
    // Locked before the ad is requested so that a second tap can't start another; given back if no
    // ad is ready or the view was not completed.
    interactable(false);
    if (!deps_.ads->AdIsReady(PlacementId::GamePlayHint, false)) {
        interactable(true);
        return;
    }
    // Pausing also holds the bar, so the offer can't run out behind the ad.
    GlobalGameData::Pause = true;
    if (deps_.setCanInput) {
        deps_.setCanInput(false);
    }
    // Holds its own copy of setCanInput and no pointer to the panel, so it still works after the
    // panel is destroyed.
    auto resume = [setCanInput = deps_.setCanInput] {
        GlobalGameData::Pause = false;
        if (setCanInput) {
            setCanInput(true);
        }
    };
    deps_.ads->ShowAd(PlacementId::GamePlayHint,
                      [this, resume, interactable,
                       alive = engine::Ref<PlayerStupidPanel>(this)](AdShowResTypes res) {
                          // The pause is global and outlives the panel, so it must be lifted even
                          // when the panel is gone. The check comes before anything that uses
                          // `this`.
                          if (!alive) {
                              resume();
                              return;
                          }
                          if (ads::IsCompletedView(res)) {
                              GlobalGameData::IncreaseBoosterHint(kHintsForAd);
                              HidePanel();
                              if (deps_.showAfterHintPopup) {
                                  // The popup receives resume, so the game stays paused until the
                                  // popup calls it.
                                  deps_.showAfterHintPopup(resume);
                              } else {
                                  resume();
                              }
                              return;
                          }
                          // The panel stays and its bar goes on.
                          interactable(true);
                          resume();
                      });
}

}  // namespace quorvane::modules::playerstupidpanel
