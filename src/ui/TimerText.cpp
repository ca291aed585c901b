/*
 * Shows the remaining time and animates it. Timer events reach updateTimer, which stores the
 * value, writes the digits and lets DangerCheck decide on the red colour and the pulse that
 * FixedUpdate then steps. The penalty text and the lesson highlight run as separate sequences,
 * each held in its own field so that a new run replaces the old one. These paths all write the
 * colour of the same text, so the order in which they set it matters.
 */
#include "src/ui/TimerText.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::ui {

// Whole hours are dropped and negative values count as zero: 3725 seconds give 62 minutes, shown
// as 2, and 5 seconds, so "2:05".
std::string TimerText::Format(int secs) {
    secs = std::max(secs, 0);
    int minutes = (secs / 60) % 60;
    int seconds = secs % 60;
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

// The pulse speeds up as time runs out: 0.0035 at 30 seconds, 0.00525 at 15 and about 0.0069 at 1.
// Values below 2 count as 1. Past 60 the result turns negative, but FixedUpdate calls it only in
// the danger range.
float TimerText::PulseStep(int secs) {
    float s = secs < 2 ? 1.f : static_cast<float>(secs);
    return 0.0035f * (2.f - s / 30.f);
}

void TimerText::Wire() {
    if (deltaAnimText) {
        if (auto* rt = engine::RectTransform::Of(deltaAnimText->GetNode())) {
            // The rest position is saved before an animation can move the text;
            // AnimateDeltaDecrease starts from it.
            mDeltaDefpos = rt->AnchoredPosition();
        }
        deltaAnimText->GetNode().SetActive(false);
    }
    GlobalGameData::OnTimerUpdateEvent().Add(this, [this](int secs) { updateTimer(secs); });
    wired_ = true;
    // Stored before the update, so the first value is not taken for added time and the colour is
    // left alone.
    mTimerSecs = GlobalGameData::Timer();
    updateTimer(mTimerSecs);
}

void TimerText::OnEnable() {
    // Before Wire there is no subscription and the fields may not be set yet.
    if (!wired_) {
        return;
    }
    if (text) {
        text->SetColor(textDefColor);
    }
    updateTimer(GlobalGameData::Timer());
}

void TimerText::Init() {
    if (text) {
        text->GetNode().SetLocalScale({1.f, 1.f});
    }
}

void TimerText::updateTimer(int secs) {
    // A rising value means time was added, so the red is cleared. DangerCheck repaints it if
    // needed: 10 to 40 ends in defColor, 10 to 20 ends red.
    if (secs > mTimerSecs && text) {
        text->SetColor(defColor);
    }
    mTimerSecs = secs;
    if (secs <= 0) {
        StopDanger();
    }
    if (text) {
        text->SetText(Format(secs));
    }
    DangerCheck();
}

void TimerText::DangerCheck() {
    if (mTimerSecs <= kDangerSeconds) {
        if (text) {
            text->SetColor(redColor);
        }
        // Zero stays red but does not pulse, and a hidden timer does not start pulsing; OnEnable
        // runs this check again through updateTimer.
        if (!mNowDangerAnim && mTimerSecs > 0 && GetNode().ActiveInHierarchy()) {
            mNowDangerAnim = true;
        }
    } else {
        StopDanger();
    }
}

void TimerText::StopDanger() {
    mNowDangerAnim = false;
}

void TimerText::FixedUpdate() {
    if (!mNowDangerAnim || !text || mTimerSecs == 0) {
        return;
    }
    text->SetColor(redColor);
    engine::Node& n = text->GetNode();
    float scale = n.LocalScale().x;
    // The direction turns on the step after a limit is crossed, so the scale slightly overshoots 1
    // and 1.2. At 30 seconds one way takes about 57 steps.
    if (growing_ && scale > 1.2f) {
        growing_ = false;
    } else if (!growing_ && scale < 1.f) {
        growing_ = true;
    }
    float step = PulseStep(mTimerSecs);
    scale += growing_ ? step : -step;
    n.SetLocalScale({scale, scale});
}

void TimerText::AnimateDeltaDecrease(const std::string& value) {
    if (auto t = std::exchange(mDeltaSeq, nullptr)) {
        t->Kill(false);
    }
    if (text) {
        text->SetColor(redColor);
    }
    if (!deltaAnimText) {
        return;
    }
    auto* rt = engine::RectTransform::Of(deltaAnimText->GetNode());
    deltaAnimText->GetNode().SetActive(true);
    deltaAnimText->SetText(value);
    deltaAnimText->SetAlpha(1.f);
    mNowDeltaAnim = true;
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    if (rt) {
        // An interrupted run leaves the text part of the way along, so it goes back to its rest
        // position first.
        rt->SetAnchoredPosition(mDeltaDefpos);
        seq->Append(
            engine::UiTweens::AnchoredPosition(*rt, mDeltaDefpos - engine::Vec2{0.f, 50.f}, 0.7f)
                ->SetEase(engine::Ease::Linear)
                .shared_from_this());
    }
    seq->Join(engine::UiTweens::Alpha(*deltaAnimText, 0.f, 0.7f)
                  ->SetEase(engine::Ease::Linear)
                  .shared_from_this());
    // The digits fade back from red only above the danger limit; below it they must stay red.
    if (text && mTimerSecs > kDangerSeconds) {
        seq->Join(engine::UiTweens::Colour(*text, textDefColor, 0.7f)
                      ->SetEase(engine::Ease::Linear)
                      .shared_from_this());
    }
    seq->OnComplete([this] {
        mDeltaSeq = nullptr;
        mNowDeltaAnim = false;
        deltaAnimText->GetNode().SetActive(false);
    });
    mDeltaSeq = seq;
}

void TimerText::StartTutorAnim() {
    if (auto t = std::exchange(mTutorSeq, nullptr)) {
        t->Kill(false);
    }
    if (!tutorBackImg) {
        return;
    }
    tutorBackImg->GetNode().SetActive(true);
    tutorBackImg->SetAlpha(0.f);
    if (text) {
        text->SetColor(textDefColor);
    }
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    // Four rounds of one second in and one second out, 8 seconds in total. Join runs the tint
    // alongside the fade just appended.
    for (int i = 0; i < 4; ++i) {
        auto in = engine::UiTweens::Alpha(*tutorBackImg, 1.f, 1.f);
        in->SetEase(engine::Ease::OutSine);
        seq->Append(in);
        if (text) {
            auto tint = engine::UiTweens::Colour(*text, textTutorColor, 1.f);
            tint->SetEase(engine::Ease::OutSine);
            seq->Join(tint);
        }
        auto out = engine::UiTweens::Alpha(*tutorBackImg, 0.f, 1.f);
        out->SetEase(engine::Ease::InSine);
        seq->Append(out);
        if (text) {
            auto back = engine::UiTweens::Colour(*text, textDefColor, 1.f);
            back->SetEase(engine::Ease::InSine);
            seq->Join(back);
        }
    }
    seq->OnComplete([this] {
        // Clearing the field also makes TutorAnimRunning return false.
        mTutorSeq = nullptr;
        tutorBackImg->GetNode().SetActive(false);
    });
    mTutorSeq = seq;
}

void TimerText::OnDestroy() {
    if (auto t = std::exchange(mDeltaSeq, nullptr)) {
        t->Kill(false);
    }
    if (auto t = std::exchange(mTutorSeq, nullptr)) {
        t->Kill(false);
    }
    GlobalGameData::OnTimerUpdateEvent().Remove(this);
}

}  // namespace quorvane::ui
