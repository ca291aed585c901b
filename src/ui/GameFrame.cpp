#include "src/ui/GameFrame.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace quorvane::ui {

engine::Rect GameFrame::GetFrameRectOnUIViewPort() const {
    auto* rt = engine::RectTransform::Of(GetNode());
    if (!rt) {
        return {0.f, 0.f, 1.f, 1.f};
    }
    engine::Rect r = rt->CanvasRect();
    return {r.x / engine::Canvas::kWidth, r.y / engine::Canvas::kHeight,
            r.width / engine::Canvas::kWidth, r.height / engine::Canvas::kHeight};
}

}  // namespace quorvane::ui
