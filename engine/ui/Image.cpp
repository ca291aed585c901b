/*
 * Draws a tinted sprite, or a flat colour where there is no texture, through the context's
 * painter. The setters store state and mark the graphic changed, and Draw reads that state afresh
 * and picks a path by type. Simple images and linear fills end as one quad, and radial fills as a
 * list of triangles. Nine-slices go to DrawSliced, which first tries a baked copy and otherwise
 * draws the slices one by one. Both of those routes take their pieces from ForEachSlice, so they
 * cut the sprite at the same lines. Local space has y up, while window and texture space have y
 * down.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// No clip means unclipped, so the result is then `b` alone. Rects that do not meet give an empty
// rect, not a negative one: 0..100 against 120..150 yields x 120, width 0.
std::optional<Rect> IntersectClip(std::optional<Rect> a, Rect b) {
    if (!a) {
        return b;
    }
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width),
          y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void Image::SetSprite(UiSprite sprite) {
    if (!(sprite == sprite_)) {
        sprite_ = std::move(sprite);
        Changed();
    }
}

void Image::SetType(Type t) {
    if (t != type_) {
        type_ = t;
        Changed();
    }
}

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
    fillMethod_ = method;
    fillOrigin_ = origin;
    clockwise_ = clockwise;
    Changed();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so asking for 1.3 while already at 1 marks nothing as
    // changed.
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        Changed();
    }
}

void Image::SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    Changed();
}

void Image::SetBorderScale(float scale) {
    borderScale_ = scale;
    Changed();
}

void Image::OnDisable() {
    Graphic::OnDisable();
    fillTween_.Kill();
    // A hidden screen keeps no baked copies.
    baked_.reset();
    // With the key forgotten, the first draw after the image is enabled again counts as a new
    // size, and baking waits for the draw after it.
    lastKey_ = {};
}

std::shared_ptr<Tweener<float>> Image::TweenFillAmount(float to, float duration) {
    // Steps go through SetFillAmount, so a value that overshoots is clamped and a step that
    // changes nothing marks nothing.
    auto t = GetRuntime().Tweens().To<float>([this] { return fillAmount_; },
                                             [this](float v) { SetFillAmount(v); }, to, duration);
    t->SetLink(GetNode()).SetUpdate(true);
    return fillTween_.Start(t);
}

// The largest rect with the source's proportions, centred in `rect`. A 200x100 source in a 300x100
// rect becomes 200 wide and moves 50 right; in a 100x100 rect it becomes 50 high and moves 50 / 2
// = 25 up. Empty sizes return the rect as it is, which also keeps the divisions below from a zero.
Rect Image::AspectRect(Rect rect) const {
    Rect src = sprite_.SourceRect();
    if (src.width <= 0.f || src.height <= 0.f || rect.width <= 0.f || rect.height <= 0.f) {
        return rect;
    }
    const float aspect = src.width / src.height;
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

// Origin 1 holds the far edge (right or top) and other values hold the near one. With x 10, width
// 200, amount 0.25 and origin 1, the result is 50 wide at x 160. A method other than Horizontal is
// taken as vertical, so callers sort out Radial360 first.
Rect Image::LinearFill(Rect rect, FillMethod method, FillOrigin origin, float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (method == FillMethod::Horizontal) {
        float w = rect.width * amount;
        return {origin == 1 ? rect.x + rect.width - w : rect.x, rect.y, w, rect.height};
    }
    float h = rect.height * amount;
    return {rect.x, origin == 1 ? rect.y + rect.height - h : rect.y, rect.width, h};
}

// Builds a fan of triangles around the centre. It breaks at the rect's corners (45, 135, 225 and
// 315 degrees), because a straight outer edge follows the rect's side only between two corners.
void Image::RadialFill(Rect rect, FillOrigin origin, bool clockwise, float amount,
                       std::vector<Vec2>& tris) {
    tris.clear();
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0.f) {
        return;
    }
    const Vec2 c = rect.Center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    if (amount >= 1.f) {
        Vec2 a{rect.x, rect.y}, b{rect.x + rect.width, rect.y},
            d{rect.x + rect.width, rect.y + rect.height}, e{rect.x, rect.y + rect.height};
        tris.insert(tris.end(), {a, b, d, a, d, e});
        return;
    }
    // Angles run from the origin's direction (0 = up), clockwise on screen when
    // `clockwise`; they are taken in the unit square so a fraction of the turn is
    // the same fraction of any rect at each eighth.
    const float start = static_cast<float>(((origin % 4) + 4) % 4) * 90.f;
    // Casts a ray from the centre onto the unit square's edge by dividing by the larger component,
    // then scales by the half sizes. At 45 degrees both components are about 0.707, so t is about
    // 1.414 and the point lands on the corner (hw, hh).
    auto at = [&](float phi) {
        float a = (start + (clockwise ? phi : -phi)) * kPi / 180.f;
        float dx = std::sin(a), dy = std::cos(a);
        float t = 1.f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{c.x + dx * t * hw, c.y + dy * t * hh};
    };
    const float sweep = amount * 360.f;
    float prev = 0.f;
    // Corners strictly inside the sweep close a triangle each, and the one after the loop runs on
    // to the sweep's end. Amount 0.25 sweeps 90 degrees: 0 to 45 here, then 45 to 90. A sweep of
    // exactly 45 skips the loop, so no empty triangle is added.
    for (float corner = 45.f; corner < sweep; corner += 90.f) {
        tris.insert(tris.end(), {c, at(prev), at(corner)});
        prev = corner;
    }
    tris.insert(tris.end(), {c, at(prev), at(sweep)});
}

void Image::Draw(UiDrawContext& ctx) {
    const Color color = DrawColor(ctx.alpha);
    if (color.a <= 0.f) {
        return;
    }
    Rect rect = ctx.rect;
    if (preserveAspect_ && sprite_ && type_ != Type::Sliced) {
        rect = AspectRect(rect);
    }
    const Texture* tex = sprite_.texture.get();
    const Rect src = sprite_.SourceRect();

    auto quad = [&](Rect local, Rect source) {
        if (local.width <= 0.f || local.height <= 0.f) {
            return;
        }
        float rot = 0.f;
        Rect dst = ctx.WindowRect(local, rot);
        if (tex) {
            ctx.painter.DrawTexture(*tex, source, dst, color, rot);
        } else if (rot == 0.f) {
            ctx.painter.DrawRect(dst, color);
        } else {
            // DrawRect takes no angle, so a turned flat quad is sent as two triangles whose
            // corners are transformed one by one.
            Vec2 p[4] = {ctx.LocalToWindow({local.x, local.y}),
                         ctx.LocalToWindow({local.x + local.width, local.y}),
                         ctx.LocalToWindow({local.x + local.width, local.y + local.height}),
                         ctx.LocalToWindow({local.x, local.y + local.height})};
            vertices_.clear();
            for (int i : {0, 1, 2, 0, 2, 3}) {
                vertices_.push_back(Vertex{p[i], color, {}});
            }
            ctx.painter.DrawGeometry(nullptr, vertices_);
        }
    };

    switch (type_) {
        case Type::Simple:
            quad(rect, src);
            return;
        case Type::Sliced: {
            // DrawSliced and its helpers dereference the texture unchecked, so this test must stay
            // ahead of them.
            if (!tex || !sprite_.HasBorder()) {
                quad(rect, src);
                return;
            }
            // A partly filled bar is laid out at full size and then clipped. Laying it out in the
            // smaller rect instead would move the end caps and squeeze them at low amounts.
            if (fillAmount_ < 1.f && fillMethod_ != FillMethod::Radial360) {
                if (fillAmount_ <= 0.f) {
                    return;
                }
                float rot = 0.f;
                Rect shown =
                    ctx.WindowRect(LinearFill(rect, fillMethod_, fillOrigin_, fillAmount_), rot);
                // Narrows the clip already in force, so an outer mask still holds; it is put back
                // afterwards, or later draws would be cut to this bar.
                ctx.painter.SetClip(IntersectClip(ctx.clip, shown));
                DrawSliced(ctx, rect, color);
                ctx.painter.SetClip(ctx.clip);
                return;
            }
            DrawSliced(ctx, rect, color);
            return;
        }
        case Type::Filled: {
            if (fillAmount_ <= 0.f) {
                return;
            }
            if (fillMethod_ != FillMethod::Radial360) {
                // The source is cropped by the same fraction as the rect, so the picture is
                // uncovered, not squashed. A 64 pixel wide source at 0.25 from the right shows its
                // pixels 48 to 64.
                Rect shown = LinearFill(rect, fillMethod_, fillOrigin_, fillAmount_);
                Rect s = src;
                if (fillMethod_ == FillMethod::Horizontal) {
                    s.width = src.width * fillAmount_;
                    s.x = fillOrigin_ == 1 ? src.x + src.width - s.width : src.x;
                } else {
                    // Texture rows run downwards: the bottom of the picture is the end of the
                    // source.
                    s.height = src.height * fillAmount_;
                    s.y = fillOrigin_ == 1 ? src.y : src.y + src.height - s.height;
                }
                quad(shown, s);
                return;
            }
            RadialFill(rect, fillOrigin_, clockwise_, fillAmount_, scratch_);
            vertices_.clear();
            const float tw = tex ? static_cast<float>(tex->Width()) : 1.f;
            const float th = tex ? static_cast<float>(tex->Height()) : 1.f;
            for (Vec2 p : scratch_) {
                // Turns a point into fractions of the rect, with v flipped because texture rows
                // run down, then into 0..1 coordinates of the whole texture. For a source at x 64,
                // width 32, in a 256 pixel wide texture, u = 0.5 gives (64 + 16) / 256 = 0.3125. A
                // rect without width or height uses 0 to avoid dividing by zero.
                float u = rect.width > 0.f ? (p.x - rect.x) / rect.width : 0.f;
                float v = rect.height > 0.f ? 1.f - (p.y - rect.y) / rect.height : 0.f;
                vertices_.push_back(
                    Vertex{ctx.LocalToWindow(p),
                           color,
                           {(src.x + u * src.width) / tw, (src.y + v * src.height) / th}});
            }
            ctx.painter.DrawGeometry(tex, vertices_);
            return;
        }
    }
}

// Cuts the rect and the source at four lines each way and hands the pieces that are not empty to
// `sink`, as source, window rect and rotation. Border scale applies only to the drawn corners; the
// source is cut at the unscaled borders.
template <class Sink>
void Image::ForEachSlice(const UiDrawContext& ctx, Rect rect, Sink&& sink) const {
    const Rect src = sprite_.SourceRect();
    const NineSliceBorders b = sprite_.border;
    float l = b.left * borderScale_, r = b.right * borderScale_;
    float t = b.top * borderScale_, bo = b.bottom * borderScale_;
    // A rect smaller than its corners shrinks them alike.
    if (l + r > rect.width && l + r > 0.f) {
        // Borders of 30 and 10 in a rect 20 wide are halved to 15 and 5, which leaves the middle
        // column no width, so it is skipped below. Width and height shrink independently.
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > rect.height && t + bo > 0.f) {
        float k = rect.height / (t + bo);
        t *= k;
        bo *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    // Rows from the top down, in local space (y up) and in the texture (y down).
    const float ys[4] = {rect.y + rect.height, rect.y + rect.height - t, rect.y + bo, rect.y};
    const float sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
    const float sy[4] = {src.y, src.y + b.top, src.y + src.height - b.bottom, src.y + src.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // `ys` falls from row to row, so a piece's lower edge is the next entry and its height
            // comes out positive.
            Rect local{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (local.width <= 0.f || local.height <= 0.f || source.width <= 0.f ||
                source.height <= 0.f) {
                continue;
            }
            float rot = 0.f;
            Rect dst = ctx.WindowRect(local, rot);
            sink(source, dst, rot);
        }
    }
}

// Returns false when the caller has to draw the slices itself. At a new size the first draw
// returns false, the second bakes, and later ones reuse the picture. Position, tint and alpha are
// not in the key, so moving or fading the image keeps the bake.
bool Image::DrawBakedSlices(UiDrawContext& ctx, Rect rect, Color color) {
    float rot = 0.f;
    const Rect whole = ctx.WindowRect(rect, rot);
    const int w = static_cast<int>(std::lround(whole.width));
    const int h = static_cast<int>(std::lround(whole.height));
    const Texture& tex = *sprite_.texture;
    const BakeKey key{&tex, sprite_.SourceRect(), sprite_.border, borderScale_, w, h};
    // Compared before lastKey_ is overwritten; the other way round, each draw would look steady
    // and a resizing image would be baked again every frame.
    const bool steady = key == lastKey_;
    lastKey_ = key;
    if (!ctx.AxisAligned() || w <= 0 || h <= 0) {
        baked_.reset();
        return false;
    }
    if (!baked_ || !(bakedKey_ == key)) {
        baked_.reset();
        if (!steady) {
            return false;  // growing or shrinking: drawn as it is until it rests
        }
        // The slices copied as they are; the tint and alpha go on the one copy later. Their
        // edges are cut to whole pixels, each shared by both neighbours: a renderer that cuts
        // a fractional rect's position and size apart leaves a transparent seam between.
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        baked_ = ctx.painter.Bake(w, h, [&](Renderer& renderer) {
            ForEachSlice(ctx, rect, [&](Rect source, Rect dst, float) {
                // Flooring both ends, not the size, is what makes neighbours meet. A slice from
                // 10.4 to 30.7 covers pixels 10 to 30, and the next one, starting at 30.7, begins
                // at 30.
                const float x0 = std::clamp(std::floor(dst.x - whole.x), 0.f, fw);
                const float y0 = std::clamp(std::floor(dst.y - whole.y), 0.f, fh);
                const float x1 = std::clamp(std::floor(dst.x + dst.width - whole.x), 0.f, fw);
                const float y1 = std::clamp(std::floor(dst.y + dst.height - whole.y), 0.f, fh);
                if (x1 > x0 && y1 > y0) {
                    // BlendMode::None copies colour and alpha untouched. Alpha blending here would
                    // weigh the colour by alpha once now and again when the copy is drawn,
                    // darkening soft edges.
                    renderer.DrawTexture(tex, source, {x0, y0, x1 - x0, y1 - y0}, Color::White(),
                                         0.f, false, false, BlendMode::None);
                }
            });
        });
        // bakedKey_ is left alone on failure, so the next steady draw tries to bake again.
        if (!baked_) {
            return false;
        }
        bakedKey_ = key;
    }
    ctx.painter.DrawTexture(*baked_, {0.f, 0.f, static_cast<float>(w), static_cast<float>(h)},
                            {whole.x, whole.y, static_cast<float>(w), static_cast<float>(h)}, color,
                            0.f);
    return true;
}

void Image::DrawSliced(UiDrawContext& ctx, Rect rect, Color color) {
    if (DrawBakedSlices(ctx, rect, color)) {
        return;
    }
    const Texture& tex = *sprite_.texture;
    const bool upright = ctx.AxisAligned();
    ForEachSlice(ctx, rect, [&](Rect source, Rect dst, float rot) {
        if (upright) {
            // SDL's software renderer cuts a rect's position and size apart, which leaves a
            // seam where a slice's cut end falls short of its neighbour's cut start; such a
            // slice gets edges on whole pixels shared by both neighbours, as in the baked copy.
            const float x0 = std::trunc(dst.x), x1 = std::trunc(dst.x + dst.width);
            const float y0 = std::trunc(dst.y), y1 = std::trunc(dst.y + dst.height);
            // A slice at 10.6 with width 5.6 starts at 10 and, cut separately, spans 5 pixels to
            // 15, though its true end cuts to 16. That mismatch widens it to 10..16. At 10.2 with
            // width 5.3 both ways give 15, and the rect passes through unchanged.
            if (x0 + std::trunc(dst.width) != x1 || y0 + std::trunc(dst.height) != y1) {
                // No whole pixel is left for this slice on one axis; its neighbours' shared edges
                // meet there.
                if (x1 <= x0 || y1 <= y0) {
                    return;
                }
                dst = {x0, y0, x1 - x0, y1 - y0};
            }
        }
        ctx.painter.DrawTexture(tex, source, dst, color, rot);
    });
}

}  // namespace engine
