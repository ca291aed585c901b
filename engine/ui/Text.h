#pragma once
// A text label (UTF-8) drawn with the UI font: size in canvas units, colour,
// horizontal and vertical alignment, wrapping to the rect's width, auto-shrink
// to fit the rect down to a minimum size, line spacing, bold, and the markup
// of RichText. The layout and the run textures are kept until the text, its
// settings, its rect size or the screen scale change, so a static label costs
// nothing per frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    Text(const Text& other);
    std::shared_ptr<Behaviour> Clone() const override { return std::make_shared<Text>(*this); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    void SetAlignment(HAlign h, VAlign v);
    void SetWrap(bool wrap);
    // With auto-shrink the text takes the largest size down to `minSize` that fits its rect.
    void SetAutoShrink(bool on, float minSize = 32.f);
    void SetLineSpacing(float spacing);
    void SetRichText(bool on);
    // A copy of the text drawn first in `color`, shifted by `offset` (canvas
    // units, y up), for labels on busy backgrounds; a clear colour turns it off.
    void SetShadow(Color color, Vec2 offset = {0.f, -4.f});
    // The size the text takes laid out no wider than `maxWidth` (wrapping as set).
    Vec2 PreferredSize(ITextMeasurer& measurer, float scale, float maxWidth);

    // The layout for the node's current rect at a screen scale and a text scale (see
    // UiSystem::SetTextScale), recomputed only when stale.
    const TextLayoutResult& Layout(ITextMeasurer& measurer, float scale, float textScale = 1.f);
    // The font size in use after the text scale and auto-shrink, from the last layout.
    float ShownFontSize() const { return fontSize_ * layoutTextScale_ * layout_.fontScale; }

    void Draw(UiDrawContext& ctx) override;

private:
    void Invalidate();
    const TextLayoutResult& LayoutFor(ITextMeasurer& measurer, float scale, Vec2 size,
                                      float textScale = 1.f);

    std::string text_;
    float fontSize_ = 48.f;
    bool bold_ = false;
    bool richText_ = true;
    TextLayoutSettings settings_;
    Color shadow_ = Color::Clear();
    Vec2 shadowOffset_{0.f, -4.f};
    // Cached layout and run textures.
    std::vector<TextSpan> spans_;
    TextLayoutResult layout_;
    std::vector<TexturePtr> textures_;
    bool layoutValid_ = false;
    bool texturesValid_ = false;
    float layoutScale_ = 0.f;
    float layoutTextScale_ = 1.f;
    Vec2 layoutSize_{};
};

}  // namespace engine
