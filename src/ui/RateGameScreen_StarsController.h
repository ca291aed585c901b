#pragma once
// The rate popup's five stars. Pressing star i reports i + 1 stars at once and
// then fills (or empties) the stars one after another, 0.1 s each; the star
// buttons are locked while that runs.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace quorvane::ui {

class RateGameScreen_StarsController : public engine::Behaviour {
public:
    static constexpr float kStarFillSecs = 0.1f;

    // Set by whoever builds the stars (left to right, one fill per star), then Wire().
    std::vector<engine::Button*> starBtns;
    std::vector<engine::Image*> starFillImgs;
    void Wire();

    engine::Event<int> On5StarClickedEvent;  // stars chosen, 1 to 5
    engine::Event<> OnStarAnimCompleteEvent;

    void ResetAll();
    void LockBtns(bool val);
    bool NowAnim() const { return nowAnim; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStarClick(int index);
    int LastFilledIndex() const;
    void KillSeq();

    std::shared_ptr<engine::Sequence> seq;
    bool nowAnim = false;
};

}  // namespace quorvane::ui
