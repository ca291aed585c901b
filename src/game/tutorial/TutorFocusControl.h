#pragma once
// The overlay spotlight of the hint lesson: a dimming over the whole layer it
// is stretched on, with a clear circle. Built from the "spotlight" hole picture
// and four flat dim rectangles (see SpotlightShape).

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"
#include "src/game/tutorial/TutorFocusBase.h"

namespace quorvane {

class TutorFocusControl final : public TutorFocusBase {
public:
    // Makes the pieces under this node (which carries a stretched RectTransform).
    void Build(const engine::UiSprite& holeSprite, engine::Color dim);

    // Layer size in canvas units.
    engine::Vec2 AreaSize() const;

protected:
    void Apply() override;

private:
    engine::Image* hole_ = nullptr;
    std::array<engine::Image*, 4> dims_{};
};

}  // namespace quorvane
