#pragma once
// Lays styled spans out in a rectangle: words wrap at spaces to the width (a
// word wider than the width breaks between characters), '\n' starts a line,
// lines are aligned horizontally and the block vertically. With auto-shrink the
// largest whole font size from the base down to the minimum that fits is used,
// every span scaled alike.
//
// Measuring happens in pixels at the size the text will be drawn (canvas size ×
// screen scale), so wrapping matches the glyphs drawn; results are in canvas
// units measured from the rect's top-left corner, y down.

#include <string>
#include <vector>

#include "engine/ui/ITextMeasurer.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
    float width = 0.f;  // canvas units
    float height = 0.f;
    bool wrap = true;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float lineSpacing = 1.f;  // multiple of the font's line skip
    float scale = 1.f;        // screen pixels per canvas unit
    bool autoShrink = false;
    float minSize = 10.f;  // canvas units, with autoShrink
};

struct TextRun {
    std::string text;
    int span = 0;  // index into the spans
    int pixelSize = 1;
    bool bold = false;
    float x = 0.f;    // left edge
    float top = 0.f;  // top edge of the run's glyph box
    float width = 0.f;
    float height = 0.f;  // ascent + descent
};

struct TextLine {
    float x = 0.f;
    float top = 0.f;
    float width = 0.f;
    float height = 0.f;  // line skip × spacing
    int firstRun = 0;
    int runCount = 0;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    float width = 0.f;      // widest line
    float height = 0.f;     // all lines
    float fontScale = 1.f;  // applied to every span size (below 1 after shrinking)
    bool fits = true;
};

class TextLayout {
public:
    static void Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                      ITextMeasurer& measurer, TextLayoutResult& out);

private:
    static void BuildAt(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                        ITextMeasurer& measurer, float fontScale, TextLayoutResult& out);
};

}  // namespace engine
