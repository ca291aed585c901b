#pragma once
// The lesson's pointing arrow on the overlay: pops in (back ease-out) at a
// position plus an offset, then bobs its image forever; hides by shrinking.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace quorvane {

class TutorArrow final : public engine::Behaviour {
public:
    engine::RectTransform* mRt = nullptr;
    engine::RectTransform* imgRt = nullptr;

    // Positions in the parent's anchored space.
    void ShowArrow(engine::Vec2 anchoredPos, engine::Vec2 shiftPos, engine::Vec2 scale,
                   float rotation, std::function<void()> complete);
    void HideArrow(std::function<void()> complete);

protected:
    void OnDisable() override;

private:
    void Kill();

    std::shared_ptr<engine::Sequence> mSeq;
    std::shared_ptr<engine::Tween> mIdleSeq;
};

}  // namespace quorvane
