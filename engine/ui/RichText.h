#pragma once
// The markup texts may carry: <color=#rrggbb>…</color> (or #rrggbbaa),
// <size=N>…</size> (N in canvas units, up to 1000) and <b>…</b>, nested. Anything else in
// angle brackets, and closing tags with nothing open, is kept as plain text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextSpan {
    std::string text;  // UTF-8
    float size = 0.f;  // canvas units
    bool bold = false;
    bool customColor = false;  // else the Text's own colour
    Color color = Color::White();
};

class RichText {
public:
    // Splits `text` into spans of one style; with `markup` false the whole text is one span.
    static void Parse(std::string_view text, float baseSize, bool baseBold, bool markup,
                      std::vector<TextSpan>& out);
    // The text without its tags (what a player reads).
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
