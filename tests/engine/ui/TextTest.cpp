/*
 * Follows text from markup to pixels: the parser turns a string into spans, the layout breaks
 * these into lines and runs using a measurer, and the label draws each run as a texture from the
 * font library's cache. Layout tests plug in a measurer with fixed character widths, so every
 * expected number can be worked out by hand. Tests with real fonts check bounds, tolerances and
 * counts of textures made instead, because glyph sizes depend on the font.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace engine;

// Every character is half the pixel size wide; a line is the pixel size high.
class MonoMeasurer final : public ITextMeasurer {
public:
    float Width(int px, bool bold, std::string_view s) override {
        std::size_t n = 0;
        for (char c : s) {
            // Skips UTF-8 continuation bytes (those of the form 10xxxxxx), so a two-byte "é"
            // counts as one character.
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return static_cast<float>(n) * px * (bold ? 0.6f : 0.5f);
    }
    FontMetrics Metrics(int px, bool) override {
        // Ascent, descent and line height: at 40 pixels that is 32, 8 and 40.
        return {0.8f * px, 0.2f * px, static_cast<float>(px)};
    }
};

// A line holds no text itself, only a range into the result's shared run list, so the runs of that
// range are joined here.
std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        std::string s;
        for (int i = 0; i < l.runCount; ++i) {
            s += r.runs[static_cast<std::size_t>(l.firstRun + i)].text;
        }
        out.push_back(s);
    }
    return out;
}

TextLayoutResult Lay(std::string_view text, TextLayoutSettings settings, float size = 20.f) {
    MonoMeasurer m;
    std::vector<TextSpan> spans;
    RichText::Parse(text, size, false, true, spans);
    TextLayoutResult r;
    TextLayout::Build(spans, settings, m, r);
    return r;
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    auto r = Lay("aaaa bbbb cccc dddd", {.width = 100, .height = 500});
    // "aaaa bbbb" is 9 characters, 90 wide; a third word would make it 140. The space at the break
    // belongs to neither line.
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"aaaa bbbb", "cccc dddd"}));
    for (const TextLine& l : r.lines) {
        EXPECT_LE(l.width, 100.f);
    }
    EXPECT_FLOAT_EQ(r.height, 40.f);
    EXPECT_FLOAT_EQ(r.lines[1].top, 20.f);

    auto unwrapped = Lay("aaaa bbbb cccc dddd", {.width = 100, .height = 500, .wrap = false});
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    // Without wrapping, the 19 characters need 190 of the 100 available. The line is still
    // produced, and only `fits` tells that it overflows.
    EXPECT_FALSE(unwrapped.fits);
}

TEST(TextLayout, BreaksLongWordsAndHonoursNewlines) {
    auto r = Lay("abcdefghijkl", {.width = 50, .height = 500});
    // A width of 50 holds five characters, so a word with no space in it is cut after every fifth.
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"abcde", "fghij", "kl"}));
    auto utf8 = Lay("ééééé\nü", {.width = 30, .height = 500});
    // The cut falls after three characters, not three bytes, so no character is split in the
    // middle.
    EXPECT_EQ(LineTexts(utf8), (std::vector<std::string>{"ééé", "éé", "ü"}));
    auto blank = Lay("a\n\nb", {.width = 300, .height = 500});
    EXPECT_EQ(LineTexts(blank), (std::vector<std::string>{"a", "", "b"}));
    // The empty line between the two newlines takes a full line height: 3 × 20 = 60.
    EXPECT_FLOAT_EQ(blank.height, 60.f);
}

TEST(TextLayout, AutoShrinkTakesTheLargestSizeThatFits) {
    // At 20 the two lines fill 40 exactly; at 21 they need 42.
    auto r = Lay("aaaa bbbb cccc dddd",
                 {.width = 100, .height = 40, .autoShrink = true, .minSize = 10}, 40.f);
    EXPECT_TRUE(r.fits);
    EXPECT_FLOAT_EQ(r.fontScale, 0.5f);
    EXPECT_LE(r.height, 40.f);

    auto tooSmall =
        Lay("aaaa bbbb", {.width = 10, .height = 5, .autoShrink = true, .minSize = 12}, 40.f);
    EXPECT_FALSE(tooSmall.fits);
    // Shrinking stops at the minimum even though 12 is still too high for a box of 5. The scale is
    // then 12 / 40 = 0.3 and `fits` stays false.
    EXPECT_FLOAT_EQ(tooSmall.fontScale, 12.f / 40.f);

    auto fits = Lay("ab", {.width = 100, .height = 100, .autoShrink = true, .minSize = 10}, 40.f);
    // The text needs just 40 × 40 of the box, but auto-shrink only reduces: the scale does not go
    // above 1.
    EXPECT_FLOAT_EQ(fits.fontScale, 1.f);
}

// "abcd" measures 40 × 20 in a box of 100 × 100, leaving 60 across and 80 down. Centring takes
// half of each, right and bottom alignment all of it.
TEST(TextLayout, AlignmentOffsetsLinesAndBlock) {
    struct Case {
        HAlign h;
        VAlign v;
        float x, top;
    };
    for (Case c :
         {Case{HAlign::Left, VAlign::Top, 0, 0}, Case{HAlign::Center, VAlign::Middle, 30, 40},
          Case{HAlign::Right, VAlign::Bottom, 60, 80}}) {
        auto r = Lay("abcd", {.width = 100, .height = 100, .hAlign = c.h, .vAlign = c.v});
        ASSERT_EQ(r.runs.size(), 1u);
        EXPECT_FLOAT_EQ(r.runs[0].x, c.x);
        EXPECT_FLOAT_EQ(r.lines[0].top, c.top);
    }
    // Centred lines of different widths each centre on their own.
    auto two = Lay("aaaa\nbb", {.width = 100, .height = 100, .hAlign = HAlign::Center});
    EXPECT_FLOAT_EQ(two.lines[0].x, 30.f);
    // "bb" is 20 wide, so half of the remaining 80 lies to its left.
    EXPECT_FLOAT_EQ(two.lines[1].x, 40.f);
}

TEST(RichText, ColourSizeAndBoldSpans) {
    std::vector<TextSpan> spans;
    RichText::Parse("Got <color=#FFD460>12</color> of <size=60>30</size> <b>stars</b>", 40, false,
                    true, spans);
    // Text between tags forms spans of its own: "Got ", "12", " of ", "30", " " and "stars". The
    // lone space at index 4 is what shows that bold starts only at its tag.
    ASSERT_EQ(spans.size(), 6u);
    EXPECT_EQ(spans[0].text, "Got ");
    EXPECT_FALSE(spans[0].customColor);
    EXPECT_EQ(spans[1].text, "12");
    EXPECT_TRUE(spans[1].customColor);
    EXPECT_EQ(spans[1].color, Color::Hex(0xFFD460));
    EXPECT_EQ(spans[3].text, "30");
    EXPECT_FLOAT_EQ(spans[3].size, 60.f);
    EXPECT_FLOAT_EQ(spans[2].size, 40.f);
    EXPECT_TRUE(spans[5].bold);
    EXPECT_FALSE(spans[4].bold);

    // Nesting as the achievements rows write it, and stray markup kept as text.
    RichText::Parse("<size=60><color=#ffd460>3</color></size>/5", 40, false, true, spans);
    // The vector is reused without clearing, so a count of 2 also shows that parsing replaces the
    // old contents. The nested tags with no text between them add no empty span.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(spans[0].customColor);
    EXPECT_FLOAT_EQ(spans[0].size, 60.f);
    EXPECT_EQ(spans[1].text, "/5");
    // A closing tag without an opening one, an unknown tag and a colour with too few digits are
    // all left as they are.
    EXPECT_EQ(RichText::StripTags("a < b </color> <i>x</i> <color=#12>y"),
              "a < b </color> <i>x</i> <color=#12>y");
    // With the last flag off, markup is not interpreted and the tags come out as text.
    RichText::Parse("<b>raw</b>", 40, false, false, spans);
    EXPECT_EQ(spans[0].text, "<b>raw</b>");
}

TEST(TextLayout, MixedSizesShareTheBaseline) {
    auto r = Lay("a<size=40>B</size>", {.width = 500, .height = 500});
    ASSERT_EQ(r.runs.size(), 2u);
    // The larger run sets the line: ascent 32 plus descent 8.
    EXPECT_FLOAT_EQ(r.lines[0].height, 40.f);
    // Ascents 16 and 32: the small run's box starts 16 lower.
    EXPECT_FLOAT_EQ(r.runs[0].top - r.runs[1].top, 16.f);
    EXPECT_FLOAT_EQ(r.runs[1].x, 10.f);
}

TEST(FontLibrary, RealFontWrapsASentenceWithinItsWidth) {
    FontLibrary fonts(uitest::kSystemFonts);
    ASSERT_TRUE(fonts.Available(false));
    ASSERT_TRUE(fonts.Available(true));
    // The one-unit allowance means bold may come out marginally narrower than regular, but not
    // clearly so.
    EXPECT_GT(fonts.Width(40, true, "Play"), fonts.Width(40, false, "Play") - 1.f);
    std::vector<TextSpan> spans;
    RichText::Parse("Find every difference between the two pictures before the time runs out", 44,
                    false, true, spans);
    TextLayoutResult r;
    TextLayout::Build(spans, {.width = 600, .height = 1000, .scale = 0.5f}, fonts, r);
    // The exact number of lines depends on the font's glyph widths, so only a lower limit is
    // given.
    EXPECT_GE(r.lines.size(), 3u);
    for (const TextLine& l : r.lines) {
        EXPECT_LE(l.width, 600.f);
        EXPECT_GT(l.width, 0.f);
    }
}

TEST(FontLibrary, MissingFontLogsOnceAndDrawsBoxes) {
    std::vector<std::string> errors;
    // Listens before the world is created, so any error logged while setting it up would count
    // towards the total as well.
    int id = Log::AddListener([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) {
            errors.emplace_back(m);
        }
    });
    uitest::UiWorld w;  // the fonts of this world are fine; a second library is not
    FontLibrary missing("/nonexistent/fonts");
    EXPECT_FALSE(missing.Available(false));
    EXPECT_FALSE(missing.Available(false));
    // Text keeps a width even without a font, so layout still has something to work with.
    EXPECT_GT(missing.Width(20, false, "abc"), 0.f);

    auto& rt = w.Box(*w.canvasNode, "Label", {0, 0, 400, 100});
    auto& text = rt.GetNode().AddBehaviour<Text>();
    text.SetText("Hello world");
    text.SetFontSize(40);
    uitest::RecordingPainter painter;
    w.canvas->Draw(painter, missing, w.screen);
    w.canvas->Draw(painter, missing, w.screen);
    // Removed before the checks, since an ASSERT that fails leaves the function at once and the
    // listener refers to the local `errors`.
    Log::RemoveListener(id);
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_FALSE(painter.calls.empty());
    // Without a font the label is drawn with plain rectangles in place of textures.
    EXPECT_EQ(painter.calls[0].kind, uitest::RecordingPainter::Call::Rect);
}

// Large text: the asked scale where the rect has room, shrinking back where it has not, but
// never below the size the label was given; a label that shrinks anyway keeps its minimum.
TEST(Text, ATextScaleEnlargesWhereItFitsAndNeverShrinksBelowTheOwnSize) {
    struct Case {
        const char* text;
        Vec2 box;
        bool autoShrink;
        float shown;
    };
    const std::vector<Case> cases{
        {"ab", {400, 80}, false, 48.f},          // room: 1.2 x 40
        {"abcdefghij", {220, 80}, false, 44.f},  // one line of 10 half-em chars at 44
        {"abcdefghij", {100, 40}, false, 40.f},  // no room: its own size, overflowing as before
        {"abcdefghij", {100, 40}, true, 20.f},   // its own auto-shrink still applies
    };
    for (const Case& c : cases) {
        uitest::UiWorld w;
        auto& rt = w.Box(*w.canvasNode, "Label", {0, 0, c.box.x, c.box.y});
        auto& text = rt.GetNode().AddBehaviour<Text>();
        MonoMeasurer m;
        text.SetFontSize(40);
        if (c.autoShrink) {
            text.SetAutoShrink(true, 20);
        }
        text.SetText(c.text);
        // The last argument is the requested text scale. For the second case 48 would need 10 × 24
        // = 240 of the 220 available, so the size settles at 44, where the line is exactly 220
        // wide.
        text.Layout(m, 1.f, 1.2f);
        EXPECT_FLOAT_EQ(text.ShownFontSize(), c.shown) << c.text << " " << c.box.x;
        // Lays out the same label again at scale 1 to make sure the enlarged size does not stick.
        text.Layout(m, 1.f, 1.f);
        EXPECT_LE(text.ShownFontSize(), 40.f) << "back to normal with the scale at 1";
    }
}

TEST(Text, LayoutIsKeptUntilSomethingChanges) {
    uitest::UiWorld w;
    auto& rt = w.Box(*w.canvasNode, "Label", {0, 0, 100, 40});
    auto& text = rt.GetNode().AddBehaviour<Text>();
    MonoMeasurer m;
    text.SetFontSize(40);
    text.SetAutoShrink(true, 10);
    text.SetText("aaaa bbbb cccc dddd");
    const TextLayoutResult* first = &text.Layout(m, 1.f);
    // At 20 the text takes two lines of 20, which fills the 100 × 40 box exactly.
    EXPECT_FLOAT_EQ(text.ShownFontSize(), 20.f);
    EXPECT_EQ(&text.Layout(m, 1.f), first);
    text.SetText("ab");
    // New text must discard the kept layout: "ab" at 40 is 40 × 40 and needs no shrinking.
    EXPECT_FLOAT_EQ(text.Layout(m, 1.f).fontScale, 1.f);
    rt.SetSizeDelta({10, 10});
    // Here only the rect changed and no setter of the label was called, yet the layout must notice
    // it.
    EXPECT_LT(text.Layout(m, 1.f).fontScale, 1.f);
}

}  // namespace

namespace {

TEST(RichText, OutlandishSizesStayText) {
    std::vector<engine::TextSpan> spans;
    engine::RichText::Parse("<size=1e30>x</size><size=-4>y</size>", 40, false, true, spans);
    // Neither size is accepted, so both tags and their closing tags stay in the text, merged into
    // a single span.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<size=1e30>x</size><size=-4>y</size>");
    auto r = Lay("huge", {.width = 100, .height = 100}, 1e9f);
    // The label's own size does not pass through the markup check, so the layout caps the pixel
    // size at 4096.
    EXPECT_EQ(r.runs[0].pixelSize, 4096);
}

}  // namespace

namespace {

using Call = uitest::RecordingPainter::Call;

TEST(Text, DrawsCentredSnappedRunsWithShadowAndReusesTextures) {
    uitest::UiWorld w;
    auto& rt = w.Box(*w.canvasNode, "Label", {100.3f, 100, 400, 100});
    auto& text = rt.GetNode().AddBehaviour<engine::Text>();
    text.SetText("Hi <color=#ff0000>there</color>");
    text.SetFontSize(40);
    text.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    text.SetShadow({0, 0, 0, 0.5f}, {0, -4});
    uitest::RecordingPainter painter;
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    ASSERT_EQ(painter.calls.size(), 4u);  // two runs, each shadow first
    const Call& shadow = painter.calls[0];
    // The first run's shadow is call 0, while the runs themselves are calls 2 and 3: shadows go
    // underneath all the words.
    const Call& first = painter.calls[2];
    const Call& second = painter.calls[3];
    EXPECT_EQ(first.kind, Call::Texture);
    // The label starts at x 100.3, so a whole number here can only come from snapping to pixels.
    EXPECT_FLOAT_EQ(first.dst.x, std::round(first.dst.x));
    // The offset of -4 points down in the canvas, where y goes up; in window coordinates, where y
    // goes down, it becomes +4.
    EXPECT_NEAR(shadow.dst.y - first.dst.y, 4.f, 1.f);
    EXPECT_FLOAT_EQ(shadow.color.a, 0.5f);
    EXPECT_EQ(second.color, engine::Color::Hex(0xff0000));
    const float left = first.dst.x, right = second.dst.x + second.dst.width;
    // The two runs are centred as one line: 100.3 plus half of 400 is 300.3.
    EXPECT_NEAR((left + right) * 0.5f, 300.3f, 2.f);
    // Middle of the rect: window y of the canvas centre (150) is 1920 - 150.
    EXPECT_NEAR(first.dst.y + first.dst.height * 0.5f, 1920.f - 150.f, 3.f);
    // Four draws need two textures, because a shadow uses its run's texture again in another
    // colour.
    EXPECT_EQ(painter.texturesMade, 2);

    // Drawn again unchanged: nothing rendered anew. A second label with the
    // same words shares the cached runs.
    auto& rt2 = w.Box(*w.canvasNode, "Label2", {100, 300, 400, 100});
    auto& again = rt2.GetNode().AddBehaviour<engine::Text>();
    again.SetText("Hi <color=#00ff00>there</color>");
    again.SetFontSize(40);
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    // The second label colours "there" green instead of red, so colour is applied when drawing and
    // is not part of what identifies a cached run.
    EXPECT_EQ(painter.texturesMade, 2);
}

TEST(Text, PreferredSizeWrapsAtTheGivenWidth) {
    uitest::UiWorld w;
    auto& text =
        w.Box(*w.canvasNode, "Label", {0, 0, 10, 10}).GetNode().AddBehaviour<engine::Text>();
    MonoMeasurer m;
    text.SetFontSize(20);
    text.SetText("aaaa bbbb cccc dddd");
    // Wrapped at 100 the wider line is 90 and two lines make 40; on one line the 19 characters
    // take 190 × 20. The label's own 10 × 10 box plays no part.
    EXPECT_EQ(text.PreferredSize(m, 1.f, 100.f), (engine::Vec2{90, 40}));
    EXPECT_EQ(text.PreferredSize(m, 1.f, 1000.f), (engine::Vec2{190, 20}));
}

}  // namespace

namespace {

TEST(FontLibrary, RunCacheStaysWithinItsBudgetLeastRecentFirst) {
    // Limits the cache to 16 runs and 1 MiB, far fewer runs than the 40 labels requested below.
    engine::FontLibrary fonts(uitest::kSystemFonts, 16, 1u << 20);
    uitest::RecordingPainter painter;
    auto keep = fonts.RunTexture(painter, 40, false, "label 0");
    for (int i = 1; i < 40; ++i) {
        fonts.RunTexture(painter, 40, false, "label " + std::to_string(i));
        // Asking for it again on every turn keeps the oldest entry recently used, so trimming has
        // to pick others.
        fonts.RunTexture(painter, 40, false, "label 0");  // in use every frame
        fonts.Trim();
    }
    EXPECT_LE(fonts.CachedRuns(), 16u);
    EXPECT_LE(fonts.CachedBytes(), 1u << 20);
    const int made = painter.texturesMade;
    EXPECT_EQ(fonts.RunTexture(painter, 40, false, "label 0"), keep);
    // An unchanged count proves that "label 0" came from the cache and was not rendered a second
    // time.
    EXPECT_EQ(painter.texturesMade, made);
    // After its only use 38 newer labels were requested, more than the 16 the cache may keep.
    fonts.RunTexture(painter, 40, false, "label 1");  // long gone: drawn again
    EXPECT_EQ(painter.texturesMade, made + 1);
}

}  // namespace
