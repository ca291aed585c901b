#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart.
//   controlChildWidth/Height  the group sets that size of every child: along the
//                             row, the child's preferred size, or an equal share
//                             of the room when childForceExpand is on for that
//                             axis; across the row, the full room
//   fitToContent              the group resizes itself along the row to hold
//                             its children plus padding (for scroll contents)

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s);
    void SetControlChildSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);
    void SetFitToContent(bool fit);

    Rect Arrange(Node& node, Rect rect) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float spacing_ = 0.f;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
    bool fitToContent_ = false;
};

}  // namespace engine
