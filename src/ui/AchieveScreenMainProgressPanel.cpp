/*
 * Shows a stage count as text and as a bar, and can count it up over time. Init sets the total and
 * the starting value and must come before AnimateTo, which counts on from the value now shown.
 * Both stop a running count first, so two tasks never write the panel at once.
 */
#include "src/ui/AchieveScreenMainProgressPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane::modules::achieves {

void AchieveScreenMainProgressPanel::Show(int value, bool coloured) {
    if (m_LeftCounterText) {
        m_LeftCounterText->SetText(coloured ? "<color=#FFD460>" + std::to_string(value) + "</color>"
                                            : std::to_string(value));
    }
    if (m_Progress) {
        // Rounds to whole percents, so 7 of 30 fills 0.23. A total of 0 gives an empty bar instead
        // of a division by zero.
        const int percent =
            mAllStages > 0 ? static_cast<int>(std::nearbyint(value * 100.0 / mAllStages)) : 0;
        m_Progress->SetFillAmount(static_cast<float>(percent) / 100.f);
    }
}

void AchieveScreenMainProgressPanel::Init(int completed, int allStages) {
    StopAllTasks();
    mAnimating = false;
    mStartValue = completed;
    mAllStages = allStages;
    if (m_RightCounterText) {
        m_RightCounterText->SetText("/" + std::to_string(allStages));
    }
    Show(completed, completed > 0);
}

void AchieveScreenMainProgressPanel::AnimateTo(int completed, float seconds) {
    StopAllTasks();
    mAnimating = true;
    StartTask(Animate(mStartValue, completed, seconds));
}

engine::Task AchieveScreenMainProgressPanel::Animate(int from, int to, float seconds) {
    float t = 0.f;
    // With zero seconds the loop is skipped, which avoids dividing by zero, and the final value
    // shows at once. Halfway from 2 to 5, lround(1.5) is 2, so the panel shows 4.
    while (t < seconds) {
        const float k = t / seconds;
        mStartValue = from + static_cast<int>(std::lround((to - from) * k));
        Show(mStartValue, true);
        co_await engine::NextFrame();
        t += GetRuntime().GetTime().UnscaledDeltaTime();
    }
    // Sets the exact target, as the last frame inside the loop may stop short of it.
    mStartValue = to;
    Show(to, true);
    mAnimating = false;
}

void AchieveScreenMainProgressPanel::OnDisable() {
    // A panel hidden in the middle of a count must not go on reporting that it is animating.
    mAnimating = false;
}

}  // namespace quorvane::modules::achieves
