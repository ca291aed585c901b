/*
 * Splits marked-up text into runs of one style. Parse copies characters into the current span and
 * asks ReadTag at each '<'; a tag that applies changes the open styles, and restyle then closes
 * the span and derives the next style from them. StripTags runs the same parser and joins the
 * texts, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only `s` is lowered, so the prefix must be given in lower case. The cast keeps bytes
        // above 127 from reaching tolower as negative values.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    unsigned v = 0;
    for (char c : hex) {
        int d = HexDigit(c);
        if (d < 0) {
            return false;
        }
        // Each digit shifts in four bits, so eight digits just fill a 32-bit value: "ff8000"
        // becomes 0xff8000.
        v = (v << 4) | static_cast<unsigned>(d);
    }
    out = Color::Hex(v, hex.size() == 8);
    return true;
}

// Larger sizes are no markup but text (a typo, or a hostile string).
constexpr float kMaxSize = 1000.f;

enum class TagKind { None, ColorOpen, ColorClose, SizeOpen, SizeClose, BoldOpen, BoldClose };

struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;
    Color color;
    float size = 0.f;
};

// Expects `s` to begin with '<'. The kind stays None for whatever is not a complete, valid tag,
// even where length is already set, so callers must look at the kind first.
Tag ReadTag(std::string_view s) {
    Tag t;
    std::size_t close = s.find('>');
    if (close == std::string_view::npos || close > 32) {
        return t;
    }
    std::string_view body = s.substr(1, close - 1);
    t.length = close + 1;
    if (StartsWithNoCase(body, "color=#") && ParseHexColor(body.substr(7), t.color)) {
        t.kind = TagKind::ColorOpen;
    } else if (StartsWithNoCase(body, "size=") && body.size() > 5) {
        std::string_view num = body.substr(5);
        float v = 0.f;
        auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        // The pointer check refuses trailing characters such as "12px". The range check also drops
        // zero, negatives, infinity and NaN, which compares false.
        if (ec == std::errc() && ptr == num.data() + num.size() && v > 0.f && v <= kMaxSize) {
            t.kind = TagKind::SizeOpen;
            t.size = v;
        }
    } else if (body.size() == 6 && StartsWithNoCase(body, "/color")) {
        t.kind = TagKind::ColorClose;
    } else if (body.size() == 5 && StartsWithNoCase(body, "/size")) {
        t.kind = TagKind::SizeClose;
    } else if (body.size() == 1 && StartsWithNoCase(body, "b")) {
        t.kind = TagKind::BoldOpen;
    } else if (body.size() == 2 && StartsWithNoCase(body, "/b")) {
        t.kind = TagKind::BoldClose;
    }
    return t;
}

}  // namespace

// An empty text gives no span at all. Colours, sizes and bold are tracked apart, so closing tags
// need not nest: in "<b><size=20>x</b>y</size>" the y is no longer bold but still has size 20.
void RichText::Parse(std::string_view text, float baseSize, bool baseBold, bool markup,
                     std::vector<TextSpan>& out) {
    out.clear();
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    TextSpan current{{}, baseSize, baseBold, false, Color::White()};
    auto flush = [&] {
        if (!current.text.empty()) {
            out.push_back(current);
            current.text.clear();
        }
    };
    auto restyle = [&] {
        // The collected text belongs to the old style, so it goes out before the style changes.
        // Neighbours of equal style are not merged.
        flush();
        current.size = sizes.empty() ? baseSize : sizes.back();
        current.bold = baseBold || bold > 0;
        current.customColor = !colors.empty();
        current.color = colors.empty() ? Color::White() : colors.back();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (markup && text[i] == '<') {
            Tag tag = ReadTag(text.substr(i));
            bool used = true;
            switch (tag.kind) {
                case TagKind::ColorOpen:
                    colors.push_back(tag.color);
                    break;
                case TagKind::SizeOpen:
                    sizes.push_back(tag.size);
                    break;
                case TagKind::BoldOpen:
                    ++bold;
                    break;
                case TagKind::ColorClose:
                    // With nothing open the tag is not used, and its characters are copied as text
                    // below.
                    used = !colors.empty();
                    if (used)
                        colors.pop_back();
                    break;
                case TagKind::SizeClose:
                    used = !sizes.empty();
                    if (used)
                        sizes.pop_back();
                    break;
                case TagKind::BoldClose:
                    used = bold > 0;
                    if (used)
                        --bold;
                    break;
                case TagKind::None:
                    used = false;
                    break;
            }
            if (used) {
                restyle();
                i += tag.length;
                continue;
            }
        }
        // Copying byte by byte is fine for UTF-8, as no byte of a multi-byte character equals '<'.
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
}

std::string RichText::StripTags(std::string_view text) {
    std::vector<TextSpan> spans;
    Parse(text, 1.f, false, true, spans);
    std::string plain;
    for (const auto& s : spans) {
        plain += s.text;
    }
    return plain;
}

}  // namespace engine
