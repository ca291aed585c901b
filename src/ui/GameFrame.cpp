/*
 * Turns the frame's rect on the canvas into fractions of the canvas size, so a 540-wide frame on a
 * 1080-wide canvas gets width 0.5.
 */
#include "src/ui/GameFrame.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace quorvane::ui {

engine::Rect GameFrame::GetFrameRectOnUIViewPort() const {
    auto* rt = engine::RectTransform::Of(GetNode());
    if (!rt) {
        // Without a RectTransform the whole screen is used.
        return {0.f, 0.f, 1.f, 1.f};
    }
    engine::Rect r = rt->CanvasRect();
    const auto* canvas = GetNode().GetBehaviourInParent<engine::Canvas>();
    const engine::Vec2 size =
        canvas ? canvas->Size() : engine::Vec2{engine::Canvas::kWidth, engine::Canvas::kHeight};
    return {r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
}

}  // namespace quorvane::ui
