/*
 * Sorts a node's behaviours into typed slots, so later readers need no casts. Refresh is the cheap
 * entry point and calls Scan only when the behaviour count differs from the one last seen.
 */
#include "engine/ui/UiNodeParts.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The count starts at the largest size_t, so the first call scans even a node with no behaviours.
void UiNodeParts::Refresh(const Node& node) {
    if (seen != node.Behaviours().size()) {
        Scan(node);
    }
}

void UiNodeParts::Scan(const Node& node) {
    *this = UiNodeParts{};
    // Each behaviour fills at most one slot, chosen by the first cast that matches. For single
    // slots the first behaviour found wins and later ones are ignored.
    for (const auto& b : node.Behaviours()) {
        Behaviour* p = b.get();
        if (auto* r = dynamic_cast<RectTransform*>(p)) {
            rect = rect ? rect : r;
        } else if (auto* g = dynamic_cast<Graphic*>(p)) {
            // Graphics past kMaxGraphics get no slot; the check also keeps the write inside the
            // array.
            if (graphicCount < kMaxGraphics) {
                graphics[graphicCount++] = g;
            }
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(p)) {
            group = group ? group : cg;
        } else if (auto* l = dynamic_cast<LayoutGroup*>(p)) {
            layout = layout ? layout : l;
        } else if (auto* m = dynamic_cast<RectMask*>(p)) {
            mask = mask ? mask : m;
        } else if (auto* s = dynamic_cast<Selectable*>(p)) {
            selectable = selectable ? selectable : s;
        } else if (auto* le = dynamic_cast<LayoutElement*>(p)) {
            layoutElement = layoutElement ? layoutElement : le;
        } else if (auto* c = dynamic_cast<Canvas*>(p)) {
            canvas = canvas ? canvas : c;
        }
    }
    seen = node.Behaviours().size();
}

}  // namespace engine
