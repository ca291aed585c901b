#pragma once
// The panel over the achievements list: completed stages over all achievements,
// "N/T" with N coloured once above 0, and a bar at N of T.

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvane::modules::achieves {

class AchieveScreenMainProgressPanel final : public engine::Behaviour {
public:
    static constexpr const char* COLORED_FORMAT = "<color=#FFD460>{0}</color>";
    static constexpr const char* DEF_FORMAT = "{0}";

    engine::Image* m_Progress = nullptr;
    engine::Text* m_LeftCounterText = nullptr;
    engine::Text* m_RightCounterText = nullptr;

    void Init(int completed, int allStages);
    // Counts from the shown value to `completed` over `seconds`; false when done.
    void AnimateTo(int completed, float seconds);
    bool IsAnimating() const { return mAnimating; }
    int Shown() const { return mStartValue; }

protected:
    void OnDisable() override;

private:
    engine::Task Animate(int from, int to, float seconds);
    void Show(int value, bool coloured);

    int mStartValue = 0;
    int mAllStages = 0;
    bool mAnimating = false;
};

}  // namespace quorvane::modules::achieves
