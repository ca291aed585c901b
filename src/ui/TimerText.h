#pragma once
// The countdown display: "m:ss", red and pulsing at 30 seconds or less, and
// the floating penalty text after a wrong tap, and the timer lesson's highlight.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/tutorial/ITimerTutor.h"

namespace quorvane::ui {

class TimerText : public engine::Behaviour, public ITimerTutor {
public:
    static constexpr int kDangerSeconds = 30;
    // Only the danger pulse runs per frame; it is drawn at the ornament rate.
    TimerText() { SetDecorative(true); }

    engine::Text* text = nullptr;
    engine::Text* deltaAnimText = nullptr;
    engine::Color defColor = engine::Color::White();
    engine::Color redColor{1.f, 0.f, 0.f, 1.f};
    engine::Color textDefColor = engine::Color::White();
    engine::Color textTutorColor = engine::Color::White();
    engine::Image* tutorBackImg = nullptr;  // the highlight behind the timer
    // Subscribes to the timer and shows its value; call once the fields are set.
    void Wire();

    void Init();
    void AnimateDeltaDecrease(const std::string& value);
    void updateTimer(int secs);
    // Four slow flashes of the highlight, the digits tinted with each.
    void StartTutorAnim() override;
    bool TutorAnimRunning() const { return mTutorSeq != nullptr; }

    static std::string Format(int secs);
    // The pulse's scale change per fixed step with `secs` shown.
    static float PulseStep(int secs);
    int ShownSeconds() const { return mTimerSecs; }
    bool InDanger() const { return mNowDangerAnim; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void DangerCheck();
    void StopDanger();

    int mTimerSecs = 0;
    bool mNowDangerAnim = false;
    bool mNowDeltaAnim = false;
    bool growing_ = true;
    engine::Vec2 mDeltaDefpos{};
    bool wired_ = false;
    std::shared_ptr<engine::Tween> mDeltaSeq;
    std::shared_ptr<engine::Tween> mTutorSeq;
};

}  // namespace quorvane::ui
