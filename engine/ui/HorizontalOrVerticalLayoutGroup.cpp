/*
 * Lays children out along one axis, with vertical_ choosing which; "main" is that axis and "cross"
 * the other. Arrange may first resize its own node to fit the children, then works out the room,
 * the equal share and the total length, and finally walks a cursor along the children to place
 * them. The order matters, because the later figures depend on the rect that fitting may have
 * changed.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    if (s != spacing_) {
        spacing_ = s;
        Changed();
    }
}

void HorizontalOrVerticalLayoutGroup::SetControlChildSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    expandWidth_ = width;
    expandHeight_ = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetFitToContent(bool fit) {
    fitToContent_ = fit;
    Changed();
}

Rect HorizontalOrVerticalLayoutGroup::Arrange(Node& node, Rect rect) {
    if (!NeedsArrange(node, rect)) {
        return rect;
    }
    const int main = vertical_ ? 1 : 0;
    const Padding pad = GetPadding();
    const bool controlMain = vertical_ ? controlHeight_ : controlWidth_;
    const bool controlCross = vertical_ ? controlWidth_ : controlHeight_;
    const bool expandMain = vertical_ ? expandHeight_ : expandWidth_;
    const std::size_t n = children_.size();
    // The check for n > 1 also keeps the unsigned n - 1 from wrapping when there are no children.
    const float gaps = n > 1 ? spacing_ * static_cast<float>(n - 1) : 0.f;

    auto mainSizeOf = [&](const RectTransform& c, float share) {
        if (controlMain) {
            // The share is used only when the group both controls and expands the main size.
            // Without control, children keep their own size even if expansion is on.
            return expandMain ? share : PreferredSize(c, main, rect);
        }
        Vec2 s = c.SizeInParent(rect);
        return main == 0 ? s.x : s.y;
    };

    // Fitting first: the room along the row is then what the children need.
    if (fitToContent_ && !expandMain) {
        // Skipped under expansion, where child sizes come from the rect and could not also
        // determine it. That is why a share of 0 can be passed here: it is not read.
        float total = gaps;
        for (auto* c : children_) {
            total += mainSizeOf(*c, 0.f);
        }
        if (auto* self = node.GetBehaviour<RectTransform>()) {
            if (vertical_) {
                self->SetHeight(total + pad.top + pad.bottom);
            } else {
                self->SetWidth(total + pad.left + pad.right);
            }
            // Read back so that the room below matches the new size.
            rect = self->LocalRect();
        }
    }

    const float roomX = std::max(0.f, rect.width - pad.left - pad.right);
    const float roomY = std::max(0.f, rect.height - pad.top - pad.bottom);
    const float roomMain = vertical_ ? roomY : roomX;
    const float roomCross = vertical_ ? roomX : roomY;
    // Room 320 with spacing 10 and 3 children gives (320 - 20) / 3 = 100 each.
    const float share = n > 0 ? std::max(0.f, (roomMain - gaps) / static_cast<float>(n)) : 0.f;

    float total = gaps;
    for (auto* c : children_) {
        total += mainSizeOf(*c, share);
    }
    const float alignMain = vertical_ ? AlignY() : AlignX();
    const float alignCross = vertical_ ? AlignX() : AlignY();
    // The spare length goes before the first child in proportion to the alignment: 60 spare at 0.5
    // starts 30 past the padding. If the children are longer than the room, the spare is negative
    // and they start earlier.
    float cursor = (vertical_ ? pad.top : pad.left) + (roomMain - total) * alignMain;
    for (auto* c : children_) {
        const float m = mainSizeOf(*c, share);
        Vec2 own = c->SizeInParent(rect);
        // A controlled cross size fills the room, which leaves nothing for the alignment to shift.
        const float cross = controlCross ? roomCross : (vertical_ ? own.x : own.y);
        const float crossPos = (vertical_ ? pad.left : pad.top) + (roomCross - cross) * alignCross;
        if (vertical_) {
            Place(*c, crossPos, cursor, {cross, m});
        } else {
            Place(*c, cursor, crossPos, {m, cross});
        }
        cursor += m + spacing_;
    }
    return rect;
}

}  // namespace engine
