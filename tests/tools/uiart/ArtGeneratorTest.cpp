// Reads the generated art back as the game would: atlas.json lists every image,
// each PNG decodes at the listed size, nine-slice borders leave a stretchable
// middle, and nothing is blank.

#include <gtest/gtest.h>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/EdgeBleed.h"
#include "engine/render/PngDecoder.h"
#include "tests/support/TempDir.h"
#include "tools/uiart/ArtGenerator.h"
#include "tools/uiart/Painter.h"

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// On failure cairo hands back a surface in an error state rather than a null pointer, so callers
// must look at cairo_surface_status, not at the pointer.
Surface LoadPng(const std::filesystem::path& path) {
    return Surface(cairo_image_surface_create_from_png(path.c_str()));
}

// Cairo stores an ARGB32 pixel as one 32-bit word in the host's byte order with alpha in the top 8
// bits, so 0x80400000 has alpha 128 on any machine. Rows are stride bytes apart, which may be more
// than width * 4. The coordinates are not checked and must lie inside the picture.
std::uint8_t AlphaAt(cairo_surface_t* s, int x, int y) {
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) {
        return 255;  // a PNG without alpha decodes to RGB24
    }
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uint32_t px;
    // The copy avoids reading the byte buffer through a pointer of another type.
    std::memcpy(&px, data + y * stride + x * 4, 4);
    return static_cast<std::uint8_t>(px >> 24);
}

// Partly transparent pixels, such as smoothed edges, count only in total, so opaque and
// transparent need not add up to it.
struct Coverage {
    int opaque = 0;       // alpha 255
    int transparent = 0;  // alpha 0
    int total = 0;
};

Coverage Measure(cairo_surface_t* s) {
    Coverage c;
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = AlphaAt(s, x, y);
            // Each comparison yields 0 or 1, which is added to the count.
            c.opaque += a == 255;
            c.transparent += a == 0;
            ++c.total;
        }
    }
    return c;
}

class ArtGeneratorTest : public ::testing::Test {
protected:
    // The whole catalogue is drawn once and the tests only read the result, so they can share one
    // folder and one parsed atlas.
    static void SetUpTestSuite() {
        dir_ = new test_support::TempDir();
        auto done = uiart::ArtGenerator::Generate(uiart::ArtGenerator::Catalog(), dir_->Path());
        ASSERT_TRUE(done.has_value()) << done.error().message;
        std::ifstream in(dir_->Path() / uiart::ArtGenerator::kAtlasFile);
        std::stringstream text;
        text << in.rdbuf();
        atlas_ = new nlohmann::json(nlohmann::json::parse(text.str()));
    }
    static void TearDownTestSuite() {
        delete atlas_;
        delete dir_;
    }
    // If "images" were missing, this non-const lookup would add a null entry, and looping over
    // null runs no passes. The is_array check in the first test is what turns a missing list into
    // a failure.
    static const nlohmann::json& Images() { return (*atlas_)["images"]; }
    // The pointer leads into the shared atlas, so it stays valid until the suite is torn down; an
    // unknown name gives nullptr.
    static const nlohmann::json* Find(const std::string& name) {
        for (const auto& image : Images()) {
            if (image["name"] == name) {
                return &image;
            }
        }
        return nullptr;
    }

    static test_support::TempDir* dir_;
    static nlohmann::json* atlas_;
};

test_support::TempDir* ArtGeneratorTest::dir_ = nullptr;
nlohmann::json* ArtGeneratorTest::atlas_ = nullptr;

TEST_F(ArtGeneratorTest, AtlasDescribesTheReferenceCanvasAndUniqueImages) {
    EXPECT_EQ((*atlas_)["format"], 1);
    EXPECT_EQ((*atlas_)["canvas"]["width"], 1080);
    EXPECT_EQ((*atlas_)["canvas"]["height"], 1920);
    ASSERT_TRUE(Images().is_array());
    std::set<std::string> names;
    for (const auto& image : Images()) {
        // insert returns false in second when the name is already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(names.insert(image["name"].get<std::string>()).second) << image["name"];
        EXPECT_EQ(image["file"], image["name"].get<std::string>() + ".png");
    }
    // Every file in the folder is listed: nothing stale or unnamed ships.
    for (const auto& entry : std::filesystem::directory_iterator(dir_->Path())) {
        const std::string file = entry.path().filename().string();
        if (file != uiart::ArtGenerator::kAtlasFile) {
            // The stem drops the extension, so "panel.png" is looked up as "panel". The opposite
            // case, a listed image without a file, is caught when the next test loads it.
            EXPECT_TRUE(names.contains(entry.path().stem().string())) << file;
        }
    }
}

TEST_F(ArtGeneratorTest, EveryListedImageDecodesAtItsListedSize) {
    for (const auto& image : Images()) {
        SCOPED_TRACE(image["name"].get<std::string>());
        Surface s = LoadPng(dir_->Path() / image["file"].get<std::string>());
        // This has to stop the test before the size and format are read, as a failed load also
        // yields a surface object.
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
        // Only the full-screen backdrop may come without an alpha channel.
        if (image["name"] != "backdrop_menu") {
            EXPECT_EQ(cairo_image_surface_get_format(s.get()), CAIRO_FORMAT_ARGB32);
        }
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), image["width"].get<int>());
        EXPECT_EQ(cairo_image_surface_get_height(s.get()), image["height"].get<int>());
    }
}

TEST_F(ArtGeneratorTest, NineSliceBordersLeaveAStretchableMiddle) {
    int sliced = 0;
    for (const auto& image : Images()) {
        SCOPED_TRACE(image["name"].get<std::string>());
        // The four values are border widths in pixels measured inwards from each edge; all zeros
        // mark an image that is not sliced.
        const auto& s = image["slice"];
        const int l = s["left"], t = s["top"], r = s["right"], b = s["bottom"];
        EXPECT_GE(l, 0);
        EXPECT_GE(t, 0);
        EXPECT_GE(r, 0);
        EXPECT_GE(b, 0);
        if (l + t + r + b == 0) {
            continue;
        }
        ++sliced;
        // The comparison is strict so that at least one column is left to stretch. In an image 100
        // wide, borders of 40 and 40 leave 20 columns, while 50 and 50 would leave none.
        EXPECT_LT(l + r, image["width"].get<int>());
        EXPECT_LT(t + b, image["height"].get<int>());
        // The stretched middle column must be uniform across its width, or the
        // stretch would smear a detail; check the centre row and column.
        Surface png = LoadPng(dir_->Path() / image["file"].get<std::string>());
        const int y = image["height"].get<int>() / 2;
        // The first column after the left border sets the alpha that the rest of the middle must
        // match exactly. Only alpha is compared here, not colour.
        const std::uint8_t first = AlphaAt(png.get(), l, y);
        for (int x = l; x < image["width"].get<int>() - r; ++x) {
            ASSERT_EQ(AlphaAt(png.get(), x, y), first) << "x=" << x;
        }
        const int x = image["width"].get<int>() / 2;
        // Down the middle a gentle gradient is fine, an edge is not.
        for (int row = t + 1; row < image["height"].get<int>() - b; ++row) {
            // The loop starts at t + 1 so that the row above is already inside the middle, and a
            // step at the border itself is not counted. The limit of 2 applies between
            // neighbouring rows, so a slow fade may add up to far more over the full height.
            ASSERT_LE(std::abs(AlphaAt(png.get(), x, row) - AlphaAt(png.get(), x, row - 1)), 2)
                << "y=" << row;
        }
    }
    // Without this count the test would pass if every image lost its borders, because the checks
    // above would all be skipped.
    EXPECT_GE(sliced, 5);  // panels, buttons and bars are sliced
}

TEST_F(ArtGeneratorTest, ImagesAreNeitherBlankNorSolidWhereTransparencyIsExpected) {
    for (const auto& image : Images()) {
        const std::string name = image["name"];
        SCOPED_TRACE(name);
        Surface s = LoadPng(dir_->Path() / image["file"].get<std::string>());
        const Coverage c = Measure(s.get());
        // At least some ink must cover more than a fiftieth of the picture: for 100 x 100 pixels,
        // more than 200 must have an alpha above zero.
        EXPECT_GT(c.total - c.transparent, c.total / 50) << "almost nothing drawn";
        if (name == "backdrop_menu") {
            EXPECT_EQ(c.opaque, c.total);  // a full-screen backdrop covers everything
        } else if (name == "spotlight" || name == "spotlight_wide") {
            // Dark at the rim, see-through in the middle.
            EXPECT_EQ(AlphaAt(s.get(), 0, 0), AlphaAt(s.get(), 1, 0));
            EXPECT_GT(AlphaAt(s.get(), 0, 0), 128);
            // Pixel (256, 256) is read without a bounds check, so both spotlight pictures must be
            // at least 257 pixels wide and high.
            EXPECT_EQ(AlphaAt(s.get(), 256, 256), 0);
        } else {
            // Shaped art sits on transparency (rounded corners at least).
            EXPECT_GT(c.transparent, 0);
            // This looks at one exact corner pixel, so art that reaches the top-left corner fails
            // even if it is transparent elsewhere.
            EXPECT_EQ(AlphaAt(s.get(), 0, 0), 0) << "corner should be see-through";
        }
    }
}

TEST_F(ArtGeneratorTest, ScreensFindTheArtTheyNeed) {
    const char* needed[] = {"panel",
                            "button_green_normal",
                            "button_green_pressed",
                            "button_green_disabled",
                            "button_blue_normal",
                            "button_red_normal",
                            "round_button_blue_normal",
                            "icon_hint",
                            "icon_pause",
                            "icon_play",
                            "icon_sound_on",
                            "icon_sound_off",
                            "icon_music_on",
                            "icon_music_off",
                            "icon_vibration_on",
                            "icon_settings",
                            "icon_close",
                            "icon_back",
                            "icon_restart",
                            "icon_home",
                            "icon_star",
                            "icon_lock",
                            "icon_calendar",
                            "icon_trophy",
                            "icon_clock",
                            "icon_ad_video",
                            "icon_gift",
                            "slot_empty",
                            "slot_found",
                            "success_ring",
                            "hint_ring",
                            "spark",
                            "spotlight_wide",
                            "miss_marker",
                            "progress_track",
                            "progress_fill",
                            "star_full",
                            "star_empty",
                            "cup_gold",
                            "cup_silver",
                            "cup_bronze",
                            "medal_gold",
                            "medal_silver",
                            "medal_bronze",
                            "checkmark",
                            "spinner"};
    // EXPECT lets the loop go on, so one run reports every missing name. Names are matched
    // exactly, so a renamed picture must be changed in this list too.
    for (const char* name : needed) {
        EXPECT_NE(Find(name), nullptr) << name;
    }
    // Icons are white so the game can tint them, and say so.
    const nlohmann::json* icon = Find("icon_pause");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE((*icon)["tintable"].get<bool>());
}

TEST_F(ArtGeneratorTest, PressedButtonShowsLessBottomEdge) {
    // The face moves down over the darker edge: more of the top rows are empty.
    auto firstOpaqueRow = [](const std::filesystem::path& path) {
        // Walks down the centre column to the first pixel with alpha 255, so soft or smoothed rows
        // above the face are passed over. The result is -1 when the column has no such pixel.
        Surface s = LoadPng(path);
        const int w = cairo_image_surface_get_width(s.get());
        for (int y = 0; y < cairo_image_surface_get_height(s.get()); ++y) {
            if (AlphaAt(s.get(), w / 2, y) == 255) {
                return y;
            }
        }
        return -1;
    };
    const int normal = firstOpaqueRow(dir_->Path() / "button_green_normal.png");
    const int pressed = firstOpaqueRow(dir_->Path() / "button_green_pressed.png");
    // A normal button with no opaque pixel would give -1, and any pressed button would then pass.
    // With normal at 0 or more, a pressed result of -1 fails the comparison below.
    ASSERT_GE(normal, 0);
    EXPECT_GT(pressed, normal);
}

TEST_F(ArtGeneratorTest, OutputIsTheSameFromRunToRun) {
    test_support::TempDir again;
    ASSERT_TRUE(uiart::ArtGenerator::Generate(uiart::ArtGenerator::Catalog(), again.Path()));
    // The walk covers atlas.json as well as the pictures. A file that the second run did not write
    // reads as empty text and so shows up as a difference.
    for (const auto& entry : std::filesystem::directory_iterator(dir_->Path())) {
        std::ifstream a(entry.path(), std::ios::binary);
        std::ifstream b(again.Path() / entry.path().filename(), std::ios::binary);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_EQ(sa.str(), sb.str()) << entry.path().filename();
    }
}

TEST(ArtGeneratorErrors, UnwritableFolderIsReported) {
    test_support::TempDir dir;
    // The target's parent is an ordinary file, so the folder cannot be made and the generator has
    // to return an error.
    const auto blocker = dir.Write("file", "x");
    auto done = uiart::ArtGenerator::Generate(uiart::ArtGenerator::Catalog(), blocker / "sub");
    ASSERT_FALSE(done.has_value());
    EXPECT_NE(done.error().message.find("uiart"), std::string::npos);
}

}  // namespace

namespace {

// A file that cannot be read gives a default DecodedImage, which the caller has to detect by
// testing surface before using it.
engine::DecodedImage DecodeFile(const std::filesystem::path& path) {
    auto bytes = engine::Resources::ReadFile(path, 64u << 20);
    if (!bytes) {
        return {};
    }
    return engine::PngDecoder::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace

// The game no longer bleeds the UI art when it loads it: every picture the art build writes
// must decode to exactly the pixels cairo's own PNG bled at load gave.
TEST(ArtGeneratorBleeding, ShippedArtDecodesAsCairosPngBledAtLoadDid) {
    test_support::TempDir dir;
    for (const uiart::ArtItem& item : uiart::ArtGenerator::Catalog()) {
        uiart::Painter painter(item.width, item.height);
        // The item is drawn once and both files are written from that same painter, so a
        // difference between them can come only from the writing, bleeding or decoding. The two
        // file names are reused for each item.
        item.draw(painter);
        ASSERT_TRUE(painter.WritePng(dir.Path() / "cairo.png").has_value());
        ASSERT_TRUE(painter.WriteBledPng(dir.Path() / "bled.png").has_value());
        engine::DecodedImage before = DecodeFile(dir.Path() / "cairo.png");
        engine::DecodedImage shipped = DecodeFile(dir.Path() / "bled.png");
        ASSERT_TRUE(before.surface && shipped.surface) << item.name;
        // An opaque picture has no transparent pixels for colour to bleed into, so the step
        // applies only to pictures with alpha.
        if (!before.opaque) {
            engine::BleedEdges(*before.surface);
        }
        EXPECT_EQ(before.opaque, shipped.opaque) << item.name;
        SDL_Surface& a = *before.surface;
        SDL_Surface& b = *shipped.surface;
        ASSERT_EQ(a.w, b.w);
        ASSERT_EQ(a.h, b.h);
        int differing = 0;
        for (int y = 0; y < a.h; ++y) {
            // Rows are compared one at a time over w * 4 bytes, because the pitch may include
            // padding that is not part of the picture and may differ between the surfaces. Each
            // unequal row adds 1, so three wrong pixels in one row still count as one.
            differing += std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                                     static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch,
                                     static_cast<std::size_t>(a.w) * 4) != 0;
        }
        EXPECT_EQ(differing, 0) << item.name << ": rows differing";
    }
}
