#pragma once
// The boot screen from launch until the services have started, with a progress
// bar that creeps towards the next step's value while that step runs.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace quorvane::ui {

class GamePrestartScreen : public engine::Behaviour {
public:
    engine::CanvasGroup* cg = nullptr;
    engine::Image* progressFill = nullptr;  // a horizontally filled bar 0..1

    void Show();
    void SetProgressValue(float curVal, float nextVal);
    // Fades out, calls back, then destroys the screen.
    void Hide(std::function<void()> complete);
    float Progress() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Kill(std::shared_ptr<engine::Tween>& t);

    std::shared_ptr<engine::Tween> mSeq, mProgressSeq;
};

}  // namespace quorvane::ui
