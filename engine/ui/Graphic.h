#pragma once
// Base of everything the canvas draws (Image, Text): a colour, whether it takes
// pointer raycasts, and a tint set by the selectable that owns it (button
// states). The canvas draws graphics in tree order; the last drawn is on top.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tweener.h"
#include "engine/ui/TweenSlot.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    float Alpha() const { return color_.a; }
    void SetAlpha(float a);

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Multiplied into the colour when drawn; set by a Selectable's tint transition.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color c);

    // Unscaled time, linked to the node; a new colour/alpha tween replaces the running one.
    std::shared_ptr<Tweener<Color>> TweenColor(Color to, float duration);
    std::shared_ptr<Tweener<float>> TweenAlpha(float to, float duration);
    void KillTweens() { colorTween_.Kill(); }

    virtual void Draw(UiDrawContext& ctx) = 0;

protected:
    // The colour to draw with after tint and the cascaded alpha.
    Color DrawColor(float cascadedAlpha) const;
    void MarkChanged();
    void OnDisable() override { KillTweens(); }

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
    TweenSlot colorTween_;
};

}  // namespace engine
