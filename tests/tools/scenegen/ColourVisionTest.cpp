#include "tools/scenegen/lib/ColourVision.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixtures.h"
#include "tools/scenegen/lib/ColourCheck.h"

namespace scenegen {
namespace {

using testing::FillRect;
using testing::Solid;

bool Has(const std::vector<Deficiency>& list, Deficiency d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}

// Known pairs: a brick red and an olive green of one lightness are the classic confusion of
// deuteranopes (and close for protanopes); a blue and a violet merge for protanopes; light on
// dark never merges, whatever the deficiency.
TEST(ColourVision, KnownPairsVanishOnlyWhereTheyShould) {
    struct Case {
        const char* a;
        const char* b;
        std::vector<Deficiency> vanish;
    };
    const std::vector<Case> cases{
        {"#c8553d", "#6f8f3a", {Deficiency::Deuteranopia}},
        {"#3a6fb2", "#8e6cb8", {Deficiency::Protanopia}},
        {"#f0f0f0", "#202020", {}},
        {"#ffffff", "#000000", {}},
        {"#e2604f", "#3a6fb2", {}},
    };
    for (const Case& c : cases) {
        const Color a = *Color::FromHex(c.a), b = *Color::FromHex(c.b);
        EXPECT_GE(Color::DeltaE(a, b), 25) << c.a << " " << c.b << ": clear to normal sight";
        for (Deficiency d : ColourVision::kAll) {
            const bool gone = ColourVision::SimulatedDeltaE(a, b, d) < ColourVision::kVanishDeltaE;
            EXPECT_EQ(gone, Has(c.vanish, d)) << c.a << " " << c.b << " " << ColourVision::Name(d);
        }
    }
}

TEST(ColourVision, GreysLookTheSameToEveryone) {
    for (double v : {0.1, 0.5, 0.9}) {
        const Color grey{v, v, v};
        for (Deficiency d : ColourVision::kAll) {
            const Color seen = ColourVision::Simulate(grey, d);
            EXPECT_LT(Color::DeltaE(grey, seen), 1.0) << v << " " << ColourVision::Name(d);
        }
    }
}

// Pictures: a red square turned green vanishes for deuteranopes in every pixel; one turned
// dark stays visible for all.
TEST(ColourVision, APictureChangeVanishesWhenNoPixelKeepsContrast) {
    const Image top = [] {
        Image img = Solid(80, 60, 0.9, 0.85, 0.7);
        FillRect(img, 10, 10, 30, 30, 0xc8 / 255.0, 0x55 / 255.0, 0x3d / 255.0);
        return img;
    }();
    Image green = top.Clone();
    FillRect(green, 10, 10, 30, 30, 0x6f / 255.0, 0x8f / 255.0, 0x3a / 255.0);
    const auto toGreen = ColourVision::Check(top, green, {0, 0, 80, 60});
    EXPECT_EQ(toGreen.changedPixels, 900);
    EXPECT_EQ(toGreen.vanishes, std::vector<Deficiency>{Deficiency::Deuteranopia});

    Image dark = top.Clone();
    FillRect(dark, 10, 10, 30, 30, 0.1, 0.1, 0.1);
    EXPECT_TRUE(ColourVision::Check(top, dark, {0, 0, 80, 60}).vanishes.empty());
    EXPECT_TRUE(ColourVision::Check(top, top, {0, 0, 80, 60}).vanishes.empty()) << "no change";
}

// Only colour-only differences are flagged, and the flag survives the scene file.
TEST(ColourCheck, FlagsColourOnlyDifferencesThatVanishAndKeepsTheFlagInTheSceneFile) {
    SceneData s = testing::TwoSquareScene();
    s.background = Solid(200, 150, 0xc8 / 255.0, 0x55 / 255.0, 0x3d / 255.0);
    s.differences.clear();
    const double g[] = {0x6f / 255.0, 0x8f / 255.0, 0x3a / 255.0};
    auto square = [&](const std::string& name, int x, const std::string& change) {
        Image bottom = s.background.Clone();
        FillRect(bottom, x, 40, 30, 30, g[0], g[1], g[2]);
        ChangeMask m;
        m.box = {x, 40, x + 30, 70};
        m.on.assign(900, 1);
        m.count = 900;
        auto patch = DifferenceMath::Patch(s.background, bottom, m);
        Difference d;
        d.name = name;
        d.change = change;
        d.box = patch.box;
        d.patch = std::move(patch.image);
        d.outline = {{x - 8.0, 32}, {x + 38.0, 32}, {x + 38.0, 78}, {x - 8.0, 78}};
        d.centre = {x + 15.0, 55};
        return d;
    };
    s.differences.push_back(square("green_square", 20, "recoloured"));
    // The same pixels changed by an added object: its shape shows, so it is not checked.
    s.differences.push_back(square("extra_square", 120, "added"));
    ColourCheck::Flag(s);
    EXPECT_EQ(s.differences[0].colourVisionLoss, std::vector<std::string>{"deuteranopia"});
    EXPECT_TRUE(s.differences[1].colourVisionLoss.empty());

    testing::ScratchDir dir("colourcheck");
    ASSERT_TRUE(SceneFile::Write(s, dir.Path()));
    auto back = SceneFile::Read(dir.Path());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->differences[0].colourVisionLoss, std::vector<std::string>{"deuteranopia"});
    EXPECT_TRUE(back->differences[1].colourVisionLoss.empty());
    std::string report;
    auto totals = ColourCheck::Report({dir.Path()}, report);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->colourOnly, 1);
    EXPECT_EQ(totals->flagged, 1);
    EXPECT_NE(report.find("green_square"), std::string::npos) << report;
    EXPECT_EQ(report.find("regenerate"), std::string::npos) << report;
}

}  // namespace
}  // namespace scenegen
