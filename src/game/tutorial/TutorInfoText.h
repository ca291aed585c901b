#pragma once
// The lesson's text in a bubble on the overlay: pops in (back ease-out) at a
// position plus an offset, shrinks away when hidden.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quorvane {

class TutorInfoText final : public engine::Behaviour {
public:
    engine::Text* mInfoText = nullptr;
    engine::RectTransform* mRt = nullptr;

    void Show(const std::string& text, engine::Vec2 localPos, engine::Vec2 shiftPos,
              std::function<void()> complete);
    void Hide(std::function<void()> complete);

protected:
    void OnDisable() override;

private:
    void Kill();

    std::shared_ptr<engine::Sequence> mSeq;
};

}  // namespace quorvane
