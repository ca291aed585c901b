/*
 * Checks the static helpers of DeviceTools against worked values: locale parsing, plural forms,
 * time text, screen ratios, game sizes, paths, the package list and a camera mapping. The device
 * locale and the package list path are set through static setters and read back by later static
 * calls, so a test sets them before it asks and passes nullopt when it is done. Other helpers take
 * their input as arguments, and the camera test builds its own screen, runtime and two cameras.
 */
#include "src/localization/DeviceTools.h"
#include "tests/support/ProcessStateFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using devicetools::DeviceTools;
using Lang = DeviceTools::DeviceLanguageData;

// Adds nothing to its base; it gives the tests below their suite name on top of the process-state
// fixture.
class DeviceToolsTest : public test_support::ProcessStateFixture {};

TEST_F(DeviceToolsTest, LocaleNamesSplitIntoCodes) {
    struct Case {
        const char* locale;
        // Language, region and script, in that order; an empty string stands for a part the locale
        // does not give.
        Lang expected;
    };
    // Case is normalised (EN_us gives en and US) and an encoding such as .UTF-8 is dropped. A
    // four-letter second part is a script, so zh_hans leaves the region empty, while the digits
    // 419 count as a region. After the @, latin becomes the script Latn but euro is ignored.
    const Case cases[] = {
        {"pt_BR", {"pt", "BR", ""}},      {"de_DE.UTF-8", {"de", "DE", ""}},
        {"EN_us", {"en", "US", ""}},      {"es", {"es", "", ""}},
        {"es-419", {"es", "419", ""}},    {"zh-Hant-TW", {"zh", "TW", "Hant"}},
        {"zh_hans", {"zh", "", "Hans"}},  {"sr_RS@latin", {"sr", "RS", "Latn"}},
        {"de_DE@euro", {"de", "DE", ""}},
    };
    for (const Case& c : cases) {
        auto got = DeviceTools::ParseLocale(c.locale);
        // Stops before the dereference below when parsing gave no value.
        ASSERT_TRUE(got) << c.locale;
        EXPECT_EQ(*got, c.expected) << c.locale;
    }
    // Rejected whole, with no partly filled result: an empty name, one letter, digits alone, a
    // surplus part and a language of seven letters.
    for (const char* bad : {"", "C", "1234", "en_US_extra_part!", "english"}) {
        EXPECT_FALSE(DeviceTools::ParseLocale(bad)) << bad;
    }
}

TEST_F(DeviceToolsTest, UnreadableDeviceLocaleGivesEmptyCodesAndOneErrorLine) {
    test_support::LogCapture log;
    DeviceTools::SetDeviceLocale("??");
    EXPECT_EQ(DeviceTools::GetAndroidDeviceLanguageData(), Lang{});
    // The second read must see the new locale, so the empty result for the unreadable one may not
    // stick.
    DeviceTools::SetDeviceLocale("pt_BR");
    EXPECT_EQ(DeviceTools::GetAndroidDeviceLanguageData(), (Lang{"pt", "BR", ""}));
    DeviceTools::SetDeviceLocale(std::nullopt);
    // Counted over both reads: the unreadable locale logs the error, the readable one logs its
    // codes instead.
    EXPECT_EQ(log.Count("Get Android Lang Data Error:"), 1u);
    EXPECT_TRUE(log.Contains(
        "[DeviceTools::GetAndroidDeviceLanguageData ] langCode:pt; regionCode:BR; scriptCode:"));
}

TEST_F(DeviceToolsTest, PluralFormOfCounts) {
    // Pairs of count and form: 1 and 21 take form 1, 2 to 4 and 22 take form 2, and 0, 5 and 20
    // take form 3. 11, 12 and 14 take form 3 despite their last digits.
    const std::pair<int, int> cases[] = {{0, 3},  {1, 1},  {2, 2},   {3, 2},   {4, 2},   {5, 3},
                                         {11, 3}, {12, 3}, {14, 3},  {19, 3},  {20, 3},  {21, 1},
                                         {22, 2}, {25, 3}, {104, 2}, {111, 1}, {112, 2}, {1000, 3}};
    for (auto [value, form] : cases) {
        EXPECT_EQ(DeviceTools::GetDeclensionForAllDigit(value), form) << value;
    }
}

TEST_F(DeviceToolsTest, SecondsFormattedWithAndWithoutDays) {
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit; with the second argument true the day is
    // folded into the hours, 24 + 1 = 25.
    EXPECT_EQ(DeviceTools::FormatSecsToTime(90061, false), "01:01:01:01");
    EXPECT_EQ(DeviceTools::FormatSecsToTime(90061, true), "25:01:01");
    EXPECT_EQ(DeviceTools::FormatSecsToTime(59, true), "00:00:59");
    // A negative span is shown as zero, not with a minus sign.
    EXPECT_EQ(DeviceTools::FormatSecsToTime(-5, false), "00:00:00:00");
}

TEST_F(DeviceToolsTest, RatiosOfIntegersAreNotTruncated) {
    // 1080 x 1920: an integer division would give 1.
    EXPECT_DOUBLE_EQ(DeviceTools::GetCurRatioDouble(1080, 1920), 1.78);
    // 2340 / 1080 = 2.1667, so the result is rounded to two decimals and not cut to 2.16.
    EXPECT_DOUBLE_EQ(DeviceTools::GetCurRatioDouble(1080, 2340), 2.17);
    EXPECT_FALSE(DeviceTools::IsUltraWideScreen(1080, 1920));
    // Width comes first: 2340 by 1080 gives 2.17 and counts as ultra-wide, 1920 by 1080 gives 1.78
    // and does not.
    EXPECT_TRUE(DeviceTools::IsUltraWideScreen(2340, 1080));
    EXPECT_FALSE(DeviceTools::IsUltraWideScreen(1920, 1080));
}

TEST_F(DeviceToolsTest, GameSizeForNormalAndUltraWideScreens) {
    auto normal = DeviceTools::GetGameSizeSettingsBySceneWidth(20.f, 1920, 1080);
    EXPECT_FALSE(normal.IsCustomAspect);
    EXPECT_FLOAT_EQ(normal.CamRectWidth, 1.f);
    EXPECT_EQ(normal.GameScreenWidth, 1920);
    EXPECT_EQ(normal.ItemsPanelScreenWidth, 0);
    EXPECT_FLOAT_EQ(normal.CamOrthoSize, 6.f);  // 20 / 1.777 / 2 = 5.625 → 6

    // 2340 / 1080 = 2.1667 ≥ 2.15: target 16/9.
    auto wide = DeviceTools::GetGameSizeSettingsBySceneWidth(20.f, 2340, 1080);
    EXPECT_TRUE(wide.IsCustomAspect);
    // The camera takes the share of the width that a 16:9 picture needs: 1.7778 / 2.1667 = 0.8205.
    EXPECT_NEAR(wide.CamRectWidth, (16.0 / 9.0) / (2340.0 / 1080.0), 1e-6);
    // 1080 * 16 / 9 = 1920 pixels for the game; the remaining 2340 - 1920 = 420 go to the items
    // panel.
    EXPECT_EQ(wide.GameScreenWidth, 1920);
    EXPECT_EQ(wide.ItemsPanelScreenWidth, 420);
    // With a custom aspect the size stays 5.625; the normal screen above rounds the same value up
    // to 6.
    EXPECT_NEAR(wide.CamOrthoSize, 20.0 / (16.0 / 9.0) * 0.5, 1e-5);

    // 2100 / 1000 = 2.1 (≥ 2.04, < 2.13): target 1.7.
    auto mid = DeviceTools::GetGameSizeSettingsBySceneWidth(17.f, 2100, 1000);
    // 1000 * 1.7 = 1700 pixels, and half of the height 17 / 1.7 gives the size 5.
    EXPECT_EQ(mid.GameScreenWidth, 1700);
    EXPECT_NEAR(mid.CamOrthoSize, 5.0, 1e-5);
}

TEST_F(DeviceToolsTest, PathCombineUsesForwardSlashes) {
    EXPECT_EQ(DeviceTools::PathCombine("a\\b", "c"), "a/b/c");
    EXPECT_EQ(DeviceTools::PathCombine("base/", "file.json"), "base/file.json");
    // An empty first part adds no leading slash, so the result stays relative.
    EXPECT_EQ(DeviceTools::PathCombine("", "x"), "x");
}

}  // namespace

namespace {

TEST_F(DeviceToolsTest, InstalledPackagesComeFromTheListFile) {
    test_support::TempDir dir;
    // One line ends in CR LF and the other in LF; both names must match without their line ends.
    auto list = dir.Write("installed_packages.txt", "com.example.one\r\ncom.example.two\n");
    test_support::LogCapture log;
    DeviceTools::SetInstalledPackagesFile(std::nullopt);
    EXPECT_FALSE(DeviceTools::CheckIfAndroidPackageExists("com.example.one"));
    DeviceTools::SetInstalledPackagesFile(list.string());
    EXPECT_TRUE(DeviceTools::CheckIfAndroidPackageExists("com.example.one"));
    EXPECT_TRUE(DeviceTools::CheckIfAndroidPackageExists("com.example.two"));
    // A name has to match a whole line, so a mere prefix of two listed packages is not found.
    EXPECT_FALSE(DeviceTools::CheckIfAndroidPackageExists("com.example"));
    EXPECT_FALSE(DeviceTools::CheckIfAndroidPackageExists(""));
    // A list that cannot be read means no packages, and names from the earlier list must not
    // linger.
    DeviceTools::SetInstalledPackagesFile((dir.Path() / "missing.txt").string());
    EXPECT_FALSE(DeviceTools::CheckIfAndroidPackageExists("com.example.one"));
    DeviceTools::SetInstalledPackagesFile(std::nullopt);
    EXPECT_TRUE(log.Contains(
        "DeviceTools::CheckIfAndroidPackageExists: package 'com.example.two' exists on device"));
    EXPECT_TRUE(log.Contains(
        "DeviceTools::CheckIfAndroidPackageExists: package 'com.example' not exists on device"));
}

TEST(DeviceToolsCameraTest, PointOnAViewCameraMapsToTheMainCamera) {
    engine::Screen screen;
    screen.SetWindowSize(1080, 1920);
    engine::Runtime rt;
    auto& viewNode = rt.CreateNode("View");
    auto& view = viewNode.AddBehaviour<engine::Camera>(screen);
    view.SetOrthographicSize(5.f);
    // Left, bottom, width and height as fractions of the screen.
    view.SetViewportRect({0.f, 0.5f, 1.f, 0.5f});  // top half
    auto& mainNode = rt.CreateNode("Main");
    auto& main = mainNode.AddBehaviour<engine::Camera>(screen);
    main.SetOrthographicSize(10.f);
    // The view's centre is the centre of the top half of the screen.
    auto p = DeviceTools::GetItemWorlPosOnMainCamera({{0.f, 0.f}}, view, main);
    EXPECT_NEAR(p.v.x, 0.f, 1e-4);
    // The centre of the top half lies at 0.75 of the screen height; the main camera spans -10 to
    // 10, so y = (0.75 * 2 - 1) * 10 = 5.
    EXPECT_NEAR(p.v.y, 5.f, 1e-4);
}

}  // namespace
