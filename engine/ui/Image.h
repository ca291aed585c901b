#pragma once
// A sprite or a flat colour filling the node's rect, tinted by the colour.
//   Simple  the sprite stretched over the rect (or fitted, with preserveAspect)
//   Sliced  nine-slice: corners keep their size, edges and centre stretch; a
//           horizontal or vertical fill amount below 1 clips it (pill-shaped bars)
//   Filled  only a part shown: horizontal (from the left or right), vertical
//           (from the bottom or top) or radial 360° (from the top, right, bottom
//           or left, clockwise or not) — progress bars and radial timers

#include <memory>
#include <vector>

#include "engine/core/Tweener.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial: Top 0, Right 1, Bottom 2,
    // Left 3.
    using FillOrigin = int;

    std::shared_ptr<Behaviour> Clone() const override { return std::make_shared<Image>(*this); }

    const UiSprite& Sprite() const { return sprite_; }
    void SetSprite(UiSprite sprite);
    Type GetType() const { return type_; }
    void SetType(Type t);
    void SetFill(FillMethod method, FillOrigin origin = 0, bool clockwise = true);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    void SetPreserveAspect(bool on);
    // Canvas units per texture pixel of the nine-slice borders.
    void SetBorderScale(float scale);

    std::shared_ptr<Tweener<float>> TweenFillAmount(float to, float duration);

    void Draw(UiDrawContext& ctx) override;

    // The filled part of `rect` as triangles (three points each), in rect space.
    static void RadialFill(Rect rect, FillOrigin origin, bool clockwise, float amount,
                           std::vector<Vec2>& triangles);
    // The shown part of `rect` for horizontal/vertical fills.
    static Rect LinearFill(Rect rect, FillMethod method, FillOrigin origin, float amount);

protected:
    void OnDisable() override;

private:
    void Changed() { MarkChanged(); }
    void DrawSliced(UiDrawContext& ctx, Rect rect, Color color);
    bool DrawBakedSlices(UiDrawContext& ctx, Rect rect, Color color);
    template <class Sink>
    void ForEachSlice(const UiDrawContext& ctx, Rect rect, Sink&& sink) const;
    Rect AspectRect(Rect rect) const;

    // What a baked nine-slice was drawn from, in window pixels.
    struct BakeKey {
        const Texture* texture = nullptr;
        Rect source;
        NineSliceBorders border;
        float borderScale = 0.f;
        int width = 0, height = 0;
        bool operator==(const BakeKey& o) const {
            return texture == o.texture && source == o.source && border.left == o.border.left &&
                   border.top == o.border.top && border.right == o.border.right &&
                   border.bottom == o.border.bottom && borderScale == o.borderScale &&
                   width == o.width && height == o.height;
        }
    };

    UiSprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = 0;
    bool clockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
    float borderScale_ = 1.f;
    TweenSlot fillTween_;
    std::vector<Vec2> scratch_;
    std::vector<Vertex> vertices_;
    // A nine-slice at rest is drawn once into a picture of its own and copied from then on:
    // nine scaled, blended copies a frame cost a software renderer far more.
    TexturePtr baked_;
    BakeKey bakedKey_;
    BakeKey lastKey_;  // the previous draw's, so sizes that change every frame are not baked
};

}  // namespace engine
