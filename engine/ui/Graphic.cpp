/*
 * Holds a graphic's colour and tint, reports real changes to the runtime and animates the colour.
 * The tweens write through SetColor and SetAlpha, so a step that alters the value is reported just
 * as a direct call is. The tint is kept apart from the colour and meets it only in DrawColor.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void Graphic::MarkChanged() {
    if (Enabled() && IsActiveAndEnabled()) {
        GetRuntime().MarkChanged();
    }
}

void Graphic::SetColor(Color c) {
    if (c == color_) {
        return;
    }
    color_ = c;
    MarkChanged();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetStateTint(Color c) {
    if (c == stateTint_) {
        return;
    }
    stateTint_ = c;
    MarkChanged();
}

Color Graphic::DrawColor(float cascadedAlpha) const {
    // Alpha 0.8 with a tint alpha of 0.5 and a cascade of 0.5 draws at 0.2.
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * cascadedAlpha};
}

std::shared_ptr<Tweener<Color>> Graphic::TweenColor(Color to, float duration) {
    auto t = GetRuntime().Tweens().To<Color>([this] { return color_; },
                                             [this](Color c) { SetColor(c); }, to, duration);
    t->SetLink(GetNode()).SetUpdate(true);
    return colorTween_.Start(t);
}

std::shared_ptr<Tweener<float>> Graphic::TweenAlpha(float to, float duration) {
    auto t = GetRuntime().Tweens().To<float>([this] { return color_.a; },
                                             [this](float a) { SetAlpha(a); }, to, duration);
    t->SetLink(GetNode()).SetUpdate(true);
    // Shares the slot with TweenColor, because a colour tween also writes alpha and the two would
    // overwrite each other.
    return colorTween_.Start(t);
}

}  // namespace engine
