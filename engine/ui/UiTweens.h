#pragma once
// Tweens of UI values for sequences and one-off animations. Each is created in
// the runtime's TweenManager, linked to the widget's node (it dies with it) and
// runs on unscaled time (UI keeps moving in a paused game); put it in a
// Sequence before it starts, or let it run alone. The widgets' own Tween*/FadeTo
// methods do the same but also replace the widget's running tween.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Node;
class RectTransform;

class UiTweens {
public:
    static std::shared_ptr<Tweener<float>> Alpha(CanvasGroup& group, float to, float duration);
    static std::shared_ptr<Tweener<float>> Alpha(Graphic& graphic, float to, float duration);
    static std::shared_ptr<Tweener<Color>> Colour(Graphic& graphic, Color to, float duration);
    static std::shared_ptr<Tweener<float>> FillAmount(Image& image, float to, float duration);
    static std::shared_ptr<Tweener<Vec2>> AnchoredPosition(RectTransform& rect, Vec2 to,
                                                           float duration);
    // The node's scale (about the pivot for UI nodes).
    static std::shared_ptr<Tweener<Vec2>> Scale(Node& node, Vec2 to, float duration);
    // Degrees about the pivot.
    static std::shared_ptr<Tweener<float>> Rotation(Node& node, float to, float duration);
};

}  // namespace engine
