#pragma once
// The UI behaviours of one node, found once and kept, so the canvas's per-frame
// walk looks nothing up by type. Behaviours are only ever added to a node (they
// go with it), so the list is rescanned when the node's behaviour count moves.

#include <cstddef>
#include <limits>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Node;
class RectMask;
class RectTransform;
class Selectable;

struct UiNodeParts {
    static constexpr int kMaxGraphics = 2;

    RectTransform* rect = nullptr;
    Graphic* graphics[kMaxGraphics] = {};
    int graphicCount = 0;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    RectMask* mask = nullptr;
    Selectable* selectable = nullptr;
    LayoutElement* layoutElement = nullptr;
    Canvas* canvas = nullptr;
    std::size_t seen = std::numeric_limits<std::size_t>::max();

    void Scan(const Node& node);
    void Refresh(const Node& node);
};

}  // namespace engine
