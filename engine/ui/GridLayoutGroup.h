#pragma once
// Children in a grid of equal cells, filled row by row (or column by column),
// from the top-left. The number of columns is fixed, or of rows is fixed, or it
// follows from how many cells fit across the rect. The whole block is aligned
// inside the rect by the child alignment. Cells set the children's sizes.

#include <memory>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };

    std::shared_ptr<Behaviour> Clone() const override {
        return std::make_shared<GridLayoutGroup>(*this);
    }

    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing);
    void SetConstraint(Constraint c, int count = 1);
    void SetStartAxis(StartAxis axis);

    Rect Arrange(Node& node, Rect rect) override;

private:
    Vec2 cellSize_{100.f, 100.f};
    Vec2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 1;
    StartAxis startAxis_ = StartAxis::Horizontal;
};

}  // namespace engine
