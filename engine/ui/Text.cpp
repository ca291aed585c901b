/*
 * Draws a styled string by parsing it into spans, laying these out as runs and painting one
 * texture per run. Setters only mark the cached results stale; the work happens in the next
 * LayoutFor or Draw call that needs it. The spans, runs and textures belong together by index, so
 * a new layout also outdates the textures. PreferredSize measures on local copies and leaves the
 * cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Only the settings are copied. The caches and their valid flags keep their defaults, so a clone
// builds its own layout and textures. A new setting has to be added to this list or clones lose
// it.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      bold_(other.bold_),
      richText_(other.richText_),
      settings_(other.settings_),
      shadow_(other.shadow_),
      shadowOffset_(other.shadowOffset_) {}

void Text::Invalidate() {
    layoutValid_ = false;
    texturesValid_ = false;
    MarkChanged();
}

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        Invalidate();
    }
}

void Text::SetFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        Invalidate();
    }
}

void Text::SetBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        Invalidate();
    }
}

void Text::SetAlignment(HAlign h, VAlign v) {
    settings_.hAlign = h;
    settings_.vAlign = v;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    settings_.wrap = wrap;
    Invalidate();
}

void Text::SetAutoShrink(bool on, float minSize) {
    settings_.autoShrink = on;
    settings_.minSize = minSize;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    Invalidate();
}

// The shadow reuses the run textures in another colour and position, so the layout and textures
// stay valid.
void Text::SetShadow(Color color, Vec2 offset) {
    shadow_ = color;
    shadowOffset_ = offset;
    MarkChanged();
}

void Text::SetRichText(bool on) {
    richText_ = on;
    Invalidate();
}

const TextLayoutResult& Text::Layout(ITextMeasurer& measurer, float scale, float textScale) {
    Vec2 size{};
    // Without a RectTransform the text is laid out in a zero-sized rect.
    if (auto* rt = RectTransform::Of(GetNode())) {
        size = rt->Size();
    }
    return LayoutFor(measurer, scale, size, textScale);
}

const TextLayoutResult& Text::LayoutFor(ITextMeasurer& measurer, float scale, Vec2 size,
                                        float textScale) {
    // The scales and size are compared exactly, so even a tiny change in the rect causes a new
    // layout.
    if (layoutValid_ && layoutScale_ == scale && layoutSize_ == size &&
        layoutTextScale_ == textScale) {
        return layout_;
    }
    RichText::Parse(text_, fontSize_ * textScale, bold_, richText_, spans_);
    settings_.width = size.x;
    settings_.height = size.y;
    settings_.scale = scale;
    // The adjustments for the text scale go into a copy, so they do not stick in settings_ once
    // the scale returns to 1.
    TextLayoutSettings settings = settings_;
    // With font size 48, text scale 1.5 and auto-shrink off, the text is tried at 72 and may
    // shrink to 48. With auto-shrink on and a minimum of 32, it may go down to 32.
    if (textScale > 1.f) {
        // Larger where it fits; where it does not, no smaller than it was asked to be.
        settings.minSize =
            settings_.autoShrink ? std::min(settings_.minSize, fontSize_) : fontSize_;
        settings.autoShrink = true;
    }
    TextLayout::Build(spans_, settings, measurer, layout_);
    layoutValid_ = true;
    texturesValid_ = false;
    layoutScale_ = scale;
    layoutSize_ = size;
    layoutTextScale_ = textScale;
    return layout_;
}

Vec2 Text::PreferredSize(ITextMeasurer& measurer, float scale, float maxWidth) {
    std::vector<TextSpan> spans;
    RichText::Parse(text_, fontSize_, bold_, richText_, spans);
    TextLayoutSettings s = settings_;
    s.width = maxWidth;
    // A practically unlimited height. It only affects where lines are placed vertically, and the
    // returned width and height do not depend on that.
    s.height = 1e9f;
    s.scale = scale;
    s.autoShrink = false;
    TextLayoutResult r;
    TextLayout::Build(spans, s, measurer, r);
    return {r.width, r.height};
}

void Text::Draw(UiDrawContext& ctx) {
    if (text_.empty()) {
        return;
    }
    const Rect r = ctx.rect;
    const TextLayoutResult& layout =
        LayoutFor(ctx.fonts, ctx.Scale(), {r.width, r.height}, ctx.textScale);
    // Textures are pushed in run order, because drawRuns pairs textures_[i] with layout.runs[i].
    if (!texturesValid_) {
        textures_.clear();
        for (const TextRun& run : layout.runs) {
            textures_.push_back(
                ctx.fonts.RunTexture(ctx.painter, run.pixelSize, run.bold, run.text));
        }
        texturesValid_ = true;
    }
    const Color base = DrawColor(ctx.alpha);
    const float top = r.y + r.height;  // runs are measured down from the rect's top
    // Unscaled, unrotated text lands on whole pixels, so glyphs stay sharp.
    const bool snap = ctx.AxisAligned() && std::fabs(ctx.toCanvas.a - 1.f) < 1e-4f &&
                      std::fabs(ctx.toCanvas.d - 1.f) < 1e-4f;
    // Paints all runs once. A non-null `only` marks the shadow pass and replaces the colour of
    // each run, markup colours included.
    auto drawRuns = [&](Vec2 offset, const Color* only) {
        for (std::size_t i = 0; i < layout.runs.size(); ++i) {
            const TextRun& run = layout.runs[i];
            const TextSpan& span = spans_[static_cast<std::size_t>(run.span)];
            Color c = base;
            if (only) {
                // Scaling by the base alpha makes the shadow fade together with the label.
                c = {only->r, only->g, only->b, only->a * base.a};
            } else if (span.customColor) {
                // A markup colour replaces the base colour, so the state tint has to be multiplied
                // in here.
                Color tint = StateTint();
                c = {span.color.r * tint.r, span.color.g * tint.g, span.color.b * tint.b,
                     span.color.a * base.a};
            }
            const Texture* tex = textures_[i].get();
            float rot = 0.f;
            if (!tex) {
                // No font: a box where the text would be.
                if (!only) {
                    Rect box = ctx.WindowRect(
                        {r.x + run.x, top - run.top - run.height, run.width, run.height}, rot);
                    ctx.painter.DrawRect(box, {1.f, 0.f, 1.f, 0.6f * c.a});
                }
                continue;
            }
            // The texture is as many pixels as the run measured; keep it pixel for pixel.
            const float w = static_cast<float>(tex->Width()) / ctx.Scale();
            const float h = static_cast<float>(tex->Height()) / ctx.Scale();
            // run.top counts down while y points up, so the texture height is subtracted to reach
            // the lower edge: with top 150, run.top 10 and h 20, the box starts at y 120.
            Rect dst =
                ctx.WindowRect({r.x + run.x + offset.x, top - run.top - h + offset.y, w, h}, rot);
            if (snap) {
                dst.x = std::round(dst.x);
                dst.y = std::round(dst.y);
            }
            ctx.painter.DrawTexture(
                *tex,
                {0.f, 0.f, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())},
                dst, c, rot);
        }
    };
    // The shadow goes first so that the text covers it.
    if (shadow_.a > 0.f) {
        drawRuns(shadowOffset_, &shadow_);
    }
    drawRuns({}, nullptr);
}

}  // namespace engine
