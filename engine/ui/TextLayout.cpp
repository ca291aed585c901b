/*
 * Breaks styled spans into lines that fit a width, positions their runs and, if asked, searches
 * for the largest font size that fits the rect. Build calls BuildAt once per size tried, and each
 * call starts the result over. BuildAt splits the spans into tokens, gathers pieces into a line,
 * and emits the line as merged runs. Measuring and breaking happen in pixels; a final pass
 * converts everything to canvas units and applies the alignment.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Slack for float rounding, so that text exactly as wide as its limit does not wrap or count as
// overflowing.
constexpr float kEpsilon = 0.01f;

enum class TokenKind { Word, Space, Newline };

// The text is a view into a span's string, so the spans must stay unchanged while they are laid
// out.
struct Token {
    TokenKind kind;
    int span;
    std::string_view text;
};

// Reads the length of a UTF-8 sequence from its first byte: 0xC3 shifted right by 5 is 6, so two
// bytes. The result can reach past the end of a cut-off string; the caller has to clamp it.
std::size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;  // a stray byte stands alone
}

// Tokens do not cross span borders. "a  b" becomes a word, one token for both spaces, and a word.
// Only ' ' separates words; a tab counts as part of a word.
void Tokenize(const std::vector<TextSpan>& spans, std::vector<Token>& out) {
    out.clear();
    for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
        std::string_view t = spans[static_cast<std::size_t>(si)].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                out.push_back({TokenKind::Newline, si, t.substr(i, 1)});
                ++i;
                continue;
            }
            const bool space = t[i] == ' ';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) {
                ++j;
            }
            out.push_back({space ? TokenKind::Space : TokenKind::Word, si, t.substr(i, j - i)});
            i = j;
        }
    }
}

struct Piece {
    int span;
    std::string_view text;
    // Filled in for spaces only. Word pieces carry 0, since emitLine measures the merged runs
    // again.
    float width;  // pixels
};

}  // namespace

void TextLayout::Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                       ITextMeasurer& measurer, TextLayoutResult& out) {
    BuildAt(spans, settings, measurer, 1.f, out);
    if (!settings.autoShrink || out.fits || spans.empty()) {
        return;
    }
    // The base size is the largest span size; search whole sizes down to the minimum.
    float base = 0.f;
    for (const auto& s : spans) {
        base = std::max(base, s.size);
    }
    // The full size has just failed, so the search starts below it: a base of 48 gives 47.
    int hi = static_cast<int>(std::floor(base)) - 1;
    int lo = static_cast<int>(std::ceil(std::max(1.f, settings.minSize)));
    // No smaller size is allowed, so the full-size layout stays in `out` with fits false.
    if (base <= 0.f || hi < lo) {
        return;
    }
    // If nothing fits, the minimum size is used anyway and fits stays false.
    int best = lo;
    // Binary search over whole sizes: from 32 to 47 it tries 39, then goes on with 40 to 47 if
    // that fits or 32 to 38 if not. Smaller spans shrink in proportion, so at 36 of 48 a span of
    // 24 becomes 18.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        BuildAt(spans, settings, measurer, static_cast<float>(mid) / base, out);
        if (out.fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may be one that did not fit, so the best one is built again.
    BuildAt(spans, settings, measurer, static_cast<float>(best) / base, out);
}

void TextLayout::BuildAt(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                         ITextMeasurer& measurer, float fontScale, TextLayoutResult& out) {
    out.runs.clear();
    out.lines.clear();
    out.width = out.height = 0.f;
    out.fontScale = fontScale;
    out.fits = true;
    if (spans.empty()) {
        return;
    }
    // Also guards the division by scale in the final pass.
    const float scale = settings.scale > 0.f ? settings.scale : 1.f;
    // Fonts are measured at whole pixel sizes: 48 at font scale 0.75 and screen scale 1.5 gives
    // 54.
    auto pixelSize = [&](int span) {
        float s = spans[static_cast<std::size_t>(span)].size * fontScale * scale;
        return static_cast<int>(std::lround(std::clamp(s, 1.f, 4096.f)));
    };
    auto width = [&](int span, std::string_view text) {
        return measurer.Width(pixelSize(span), spans[static_cast<std::size_t>(span)].bold, text);
    };
    const float maxWidth = settings.width * scale;

    // Scratch reused between calls so laying out allocates only for the result.
    thread_local std::vector<Token> tokens;
    thread_local std::vector<Piece> line;
    thread_local std::vector<Piece> spaces;
    Tokenize(spans, tokens);
    line.clear();
    spaces.clear();
    float lineWidth = 0.f;
    // Gives the line its height when there are no tokens at all.
    int lastSpan = 0;

    auto emitLine = [&] {
        // Merge neighbouring pieces of one span into runs and measure them whole.
        TextLine tl;
        tl.firstRun = static_cast<int>(out.runs.size());
        float ascent = 0.f, height = 0.f;
        auto account = [&](int span) {
            FontMetrics m =
                measurer.Metrics(pixelSize(span), spans[static_cast<std::size_t>(span)].bold);
            ascent = std::max(ascent, m.ascent);
            height = std::max(height, m.lineSkip * settings.lineSpacing);
        };
        for (const Piece& p : line) {
            // The check against firstRun keeps a wrapped span from being appended to its run on
            // the previous line.
            if (!out.runs.empty() && static_cast<int>(out.runs.size()) > tl.firstRun &&
                out.runs.back().span == p.span) {
                out.runs.back().text.append(p.text);
                continue;
            }
            TextRun r;
            r.text.assign(p.text);
            r.span = p.span;
            r.pixelSize = pixelSize(p.span);
            r.bold = spans[static_cast<std::size_t>(p.span)].bold;
            out.runs.push_back(std::move(r));
        }
        // A blank line has no runs, so it takes its height from the span of the latest token.
        if (line.empty()) {
            account(lastSpan);
        }
        float x = 0.f;
        for (std::size_t i = static_cast<std::size_t>(tl.firstRun); i < out.runs.size(); ++i) {
            TextRun& r = out.runs[i];
            account(r.span);
            r.width = measurer.Width(r.pixelSize, r.bold, r.text);
            r.x = x;
            x += r.width;
        }
        for (std::size_t i = static_cast<std::size_t>(tl.firstRun); i < out.runs.size(); ++i) {
            TextRun& r = out.runs[i];
            FontMetrics m = measurer.Metrics(r.pixelSize, r.bold);
            // Puts runs of different sizes on one baseline: with ascents 40 and 20, the smaller
            // run starts 20 pixels lower.
            r.top = ascent - m.ascent;  // relative to the line for now
            r.height = m.ascent + m.descent;
        }
        tl.runCount = static_cast<int>(out.runs.size()) - tl.firstRun;
        tl.width = x;
        tl.height = height;
        out.lines.push_back(tl);
        line.clear();
        spaces.clear();
        lineWidth = 0.f;
    };

    for (std::size_t ti = 0; ti < tokens.size();) {
        const Token& tok = tokens[ti];
        lastSpan = tok.span;
        if (tok.kind == TokenKind::Newline) {
            // Emits even an empty line, so "a\n" gives two lines, the second from the final
            // emitLine.
            emitLine();
            ++ti;
            continue;
        }
        if (tok.kind == TokenKind::Space) {
            // Spaces wait here until the next word shows whether they stay on the line or vanish
            // at a wrap.
            spaces.push_back({tok.span, tok.text, width(tok.span, tok.text)});
            ++ti;
            continue;
        }
        // A word may run over several spans ("<b>Hel</b>lo"): measure the whole group.
        std::size_t end = ti;
        float groupWidth = 0.f;
        while (end < tokens.size() && tokens[end].kind == TokenKind::Word) {
            groupWidth += width(tokens[end].span, tokens[end].text);
            ++end;
        }
        float spaceWidth = 0.f;
        for (const Piece& s : spaces) {
            spaceWidth += s.width;
        }
        // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // moves down and the space is dropped. The check for an empty line avoids a blank line
        // before an overlong word, and lets spaces at the start of a line stay as an indent.
        if (settings.wrap && !line.empty() &&
            lineWidth + spaceWidth + groupWidth > maxWidth + kEpsilon) {
            emitLine();
            spaceWidth = 0.f;
        } else {
            line.insert(line.end(), spaces.begin(), spaces.end());
            lineWidth += spaceWidth;
        }
        spaces.clear();
        if (settings.wrap && groupWidth > maxWidth + kEpsilon) {
            // Too wide even alone: break between characters.
            for (std::size_t k = ti; k < end; ++k) {
                std::string_view t = tokens[k].text;
                std::size_t start = 0;
                for (std::size_t i = 0; i < t.size();) {
                    // Clamped so that a sequence cut off at the end of the string does not carry i
                    // past it.
                    std::size_t n =
                        std::min(CodepointLength(static_cast<unsigned char>(t[i])), t.size() - i);
                    float w = width(tokens[k].span, t.substr(i, n));
                    // At a limit of 25 and 10 per character, the third character would reach 30
                    // and starts a new line. The second condition keeps at least one character on
                    // a line, however narrow the rect. When i equals start, the line holds only
                    // earlier text, so there is nothing of this token to push first.
                    if (lineWidth + w > maxWidth + kEpsilon && (lineWidth > 0.f || i > start)) {
                        if (i > start) {
                            line.push_back({tokens[k].span, t.substr(start, i - start), 0.f});
                        }
                        emitLine();
                        start = i;
                    }
                    lineWidth += w;
                    i += n;
                }
                // The rest stays on the open line, so the next span or word can continue after it.
                if (start < t.size()) {
                    line.push_back({tokens[k].span, t.substr(start), 0.f});
                }
            }
        } else {
            for (std::size_t k = ti; k < end; ++k) {
                line.push_back({tokens[k].span, tokens[k].text, 0.f});
            }
            lineWidth += groupWidth;
        }
        ti = end;
    }
    // Trailing spaces of the last line stay out, as at every wrap.
    emitLine();

    // Place lines and runs in canvas units.
    const float inv = 1.f / scale;
    float blockHeight = 0.f;
    float widest = 0.f;
    for (const TextLine& l : out.lines) {
        blockHeight += l.height * inv;
        widest = std::max(widest, l.width * inv);
    }
    const float alignX =
        settings.hAlign == HAlign::Left ? 0.f : (settings.hAlign == HAlign::Center ? 0.5f : 1.f);
    const float alignY =
        settings.vAlign == VAlign::Top ? 0.f : (settings.vAlign == VAlign::Middle ? 0.5f : 1.f);
    // Middle alignment puts a block of 60 in a rect of 100 at 20. A block of 140 starts at -20 and
    // sticks out equally at both ends.
    float y = (settings.height - blockHeight) * alignY;
    for (TextLine& l : out.lines) {
        l.width *= inv;
        l.height *= inv;
        l.x = (settings.width - l.width) * alignX;
        l.top = y;
        for (int i = 0; i < l.runCount; ++i) {
            // Up to here the run's x and top are pixels relative to its line; now they become
            // canvas units relative to the rect.
            TextRun& r = out.runs[static_cast<std::size_t>(l.firstRun + i)];
            r.x = l.x + r.x * inv;
            r.width *= inv;
            r.top = y + r.top * inv;
            r.height *= inv;
        }
        y += l.height;
    }
    out.width = widest;
    out.height = blockHeight;
    // Width counts too, so an unwrapped line that is too long also makes auto-shrink try smaller
    // sizes.
    out.fits = blockHeight <= settings.height + kEpsilon && widest <= settings.width + kEpsilon;
}

}  // namespace engine
