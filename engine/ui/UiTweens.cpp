/*
 * Builds tweens that read a widget's current value through its getter and write each step back
 * through its setter. The public functions only choose the widget type, the value type and the
 * pair of accessors, then hand over to the shared template Make. Make guards those accessors with
 * a weak reference, creates the tween and configures it before returning it. No state is kept
 * here, so two calls on the same value give two independent tweens that both write to it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Getters and setters hold weak references: a tween outliving its widget in a
// sequence reads a neutral value and writes nothing.
template <typename W, typename T, typename Get, typename SetF>
std::shared_ptr<Tweener<T>> Make(W& widget, Node& node, T to, float duration, Get get, SetF set) {
    // Both lambdas copy this Ref, so neither keeps the plain reference parameter, which may dangle
    // by the time the tween runs.
    Ref<W> ref(widget);
    // With the widget gone the getter answers the target itself, so start and end are equal and
    // there is no distance left to cover.
    auto t =
        node.GetRuntime().Tweens().template To<T>([ref, get, to] { return ref ? get(*ref) : to; },
                                                  [ref, set](T v) {
                                                      if (ref) {
                                                          set(*ref, v);
                                                      }
                                                  },
                                                  to, duration);
    // The link follows the node while the Ref follows the widget, so the null tests above still
    // matter when a component goes before its node.
    t->SetLink(node).SetUpdate(true);
    return t;
}

}  // namespace

std::shared_ptr<Tweener<float>> UiTweens::Alpha(CanvasGroup& g, float to, float duration) {
    return Make<CanvasGroup, float>(
        g, g.GetNode(), to, duration, [](CanvasGroup& w) { return w.Alpha(); },
        [](CanvasGroup& w, float v) { w.SetAlpha(v); });
}

std::shared_ptr<Tweener<float>> UiTweens::Alpha(Graphic& g, float to, float duration) {
    return Make<Graphic, float>(
        g, g.GetNode(), to, duration, [](Graphic& w) { return w.Alpha(); },
        [](Graphic& w, float v) { w.SetAlpha(v); });
}

std::shared_ptr<Tweener<Color>> UiTweens::Colour(Graphic& g, Color to, float duration) {
    return Make<Graphic, Color>(
        g, g.GetNode(), to, duration, [](Graphic& w) { return w.GetColor(); },
        [](Graphic& w, Color v) { w.SetColor(v); });
}

std::shared_ptr<Tweener<float>> UiTweens::FillAmount(Image& image, float to, float duration) {
    return Make<Image, float>(
        image, image.GetNode(), to, duration, [](Image& w) { return w.FillAmount(); },
        [](Image& w, float v) { w.SetFillAmount(v); });
}

std::shared_ptr<Tweener<Vec2>> UiTweens::AnchoredPosition(RectTransform& rect, Vec2 to,
                                                          float duration) {
    return Make<RectTransform, Vec2>(
        rect, rect.GetNode(), to, duration, [](RectTransform& w) { return w.AnchoredPosition(); },
        [](RectTransform& w, Vec2 v) { w.SetAnchoredPosition(v); });
}

// Here the node is both the animated object and the link target, so the Ref and the link watch the
// same lifetime.
std::shared_ptr<Tweener<Vec2>> UiTweens::Scale(Node& node, Vec2 to, float duration) {
    return Make<Node, Vec2>(
        node, node, to, duration, [](Node& n) { return n.LocalScale(); },
        [](Node& n, Vec2 v) { n.SetLocalScale(v); });
}

// The angle is handed over as a plain float with no wrap to the shorter turn: going from 350 to 10
// asks for -340 degrees, not +20.
std::shared_ptr<Tweener<float>> UiTweens::Rotation(Node& node, float to, float duration) {
    return Make<Node, float>(
        node, node, to, duration, [](Node& n) { return n.LocalRotation(); },
        [](Node& n, float v) { n.SetLocalRotation(v); });
}

}  // namespace engine
