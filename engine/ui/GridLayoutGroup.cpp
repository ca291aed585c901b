/*
 * Places children in equal cells. Arrange first settles the numbers of columns and rows, then
 * measures the whole block, aligns it within the padded rect, and places the children by index.
 * The setters only store a value and call Changed(); the positions are worked out in Arrange.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetCellSize(Vec2 size) {
    cellSize_ = size;
    Changed();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    spacing_ = spacing;
    Changed();
}

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    constraint_ = c;
    // At least 1, since Arrange divides by it.
    count_ = std::max(1, count);
    Changed();
}

void GridLayoutGroup::SetStartAxis(StartAxis axis) {
    startAxis_ = axis;
    Changed();
}

Rect GridLayoutGroup::Arrange(Node& node, Rect rect) {
    if (!NeedsArrange(node, rect)) {
        return rect;
    }
    const int n = static_cast<int>(children_.size());
    // Has to come before the switch: with no children the flexible case would get 0 columns or
    // rows and then divide by it.
    if (n == 0) {
        return rect;
    }
    const Padding pad = GetPadding();
    const float roomX = std::max(0.f, rect.width - pad.left - pad.right);
    const float roomY = std::max(0.f, rect.height - pad.top - pad.bottom);
    auto fits = [](float room, float cell, float gap) {
        // The last cell needs no gap after it, so one gap is added to the room: 320 with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that
        // fits exactly.
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int cols = 1;
    int rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cols = count_;
            // Rounds up, so a part-filled row counts: 7 children in 3 columns need 3 rows.
            rows = (n + cols - 1) / cols;
            break;
        case Constraint::FixedRowCount:
            rows = count_;
            cols = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible:
            if (startAxis_ == StartAxis::Horizontal) {
                cols = std::min(n, fits(roomX, cellSize_.x, spacing_.x));
                rows = (n + cols - 1) / cols;
            } else {
                rows = std::min(n, fits(roomY, cellSize_.y, spacing_.y));
                cols = (n + rows - 1) / rows;
            }
            break;
    }
    const float blockW =
        static_cast<float>(cols) * cellSize_.x + static_cast<float>(cols - 1) * spacing_.x;
    const float blockH =
        static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
    // The alignment factor shares out the spare room: room 400, block 320 and factor 0.5 add 40 to
    // the padding.
    const float startX = pad.left + (roomX - blockW) * AlignX();
    const float startY = pad.top + (roomY - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        // With 3 rows filled column by column, child 4 lands in column 1, row 1.
        int col = startAxis_ == StartAxis::Horizontal ? i % cols : i / rows;
        int row = startAxis_ == StartAxis::Horizontal ? i / cols : i % rows;
        Place(*children_[static_cast<std::size_t>(i)],
              startX + static_cast<float>(col) * (cellSize_.x + spacing_.x),
              startY + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_);
    }
    return rect;
}

}  // namespace engine
