#pragma once
// A picture spotlight of the first-level lesson, placed in one view's scene
// root so it pans and zooms with the picture. The circle's position runs from
// −1 to 1 across the picture (W × H); the dimming reaches three pictures
// beyond every edge (the lesson holds the view still on the whole picture, and
// software drawing pays for every pixel of a scaled sprite, so no further). Drawn with sprites
// above the differences and their rings, below the lesson's hands.

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSprite.h"
#include "src/game/tutorial/SpotlightShape.h"
#include "src/game/tutorial/TutorFocusBase.h"

namespace quorvane {

class TutorFocusControlSprite2D final : public TutorFocusBase {
public:
    static constexpr int kSortingOrder = 58;

    // Makes the pieces under this node for a picture of `pictureSize`; `holeEdge`
    // is the hole picture's (see SpotlightShape).
    void Build(const engine::UiSprite& holeSprite, engine::Vec2 pictureSize,
               float holeEdge = SpotlightShape::kHoleEdge);

protected:
    void Apply() override;

private:
    engine::Vec2 picture_{};
    float holeEdge_ = SpotlightShape::kHoleEdge;
    engine::SpriteRenderer* hole_ = nullptr;
    std::array<engine::SpriteRenderer*, 4> dims_{};
};

}  // namespace quorvane
