#pragma once
// The button that opens the challenges screen, on the start screen (StartScreen) and on
// the finish screen (WinScreen). Removes itself when the challenges are not available.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::dc {

class DailyChallengesOpenScreenBtn final : public engine::Behaviour {
public:
    enum class Types { StartScreen = 0, WinScreen = 1 };

    Types m_Type = Types::StartScreen;
    engine::Button* m_Btn = nullptr;

    // A round calendar button on `parent` at `anchor` + `position`.
    static DailyChallengesOpenScreenBtn& Create(const ui::UiKit& kit, engine::Node& parent,
                                                Types type, engine::Vec2 anchor,
                                                engine::Vec2 position);
    // Challenges on in the configuration (and this session) with at least one stage.
    static bool ChallengesAvailable();
    void Press();

protected:
    void Start() override;
    // Shown again: the button answers again.
    void OnEnable() override;

private:
    bool mPressed = false;
};

}  // namespace quorvane::modules::dc
