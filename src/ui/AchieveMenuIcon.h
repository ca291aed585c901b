#pragma once
// The achievements button on the start and finish screens. Each time it shows,
// a badge counts the achievements with a completed stage not yet seen, and
// sparkles take turns around it (one every 1.5 s: grows in 1 s while turning once
// in 3 s, shrinks after 2 s). Seeing the stages clears the badge. Removes itself
// while achievements are off.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvane::modules::achieves {

class AchievesManager;

class AchieveMenuIcon final : public engine::Behaviour {
public:
    // Update only runs the sparkles.
    AchieveMenuIcon() { SetDecorative(true); }
    enum class ScreenType { Start = 0, Finish = 1 };

    engine::Node* m_CounterGO = nullptr;
    engine::Text* m_CounterText = nullptr;
    std::vector<engine::Node*> m_Particles;
    engine::Button* m_Btn = nullptr;
    ScreenType m_ScreenType = ScreenType::Start;

    // `open` is called with the icon's screen type on a tap.
    void SetupDI(AchievesManager* achieves, std::function<void(ScreenType)> open);
    int BadgeCount() const { return mBadge; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void StopParticles();

    AchievesManager* mAchieves = nullptr;
    std::function<void(ScreenType)> mOpen;
    int mBadge = 0;
    bool mParticlesOn = false;
    float mClock = 0.f;
};

}  // namespace quorvane::modules::achieves
