/*
 * Pins down how content addresses and cache paths are formed, and which names, paths and URLs are
 * turned away. Expected addresses are spelled out in full, because other code and the served tree
 * depend on their exact text. Each test stands alone, with made-up locations or a temporary folder
 * of its own, and needs no server. The refusal tests pair accepted inputs with rejected ones, so a
 * rule that grows too strict fails as well as one that grows too loose.
 */
#include "src/sources/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Platform.h"
#include "src/sources/AppConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The promotion address is fixed and differs from any web path passed in, so a result shows which
// of the two it was built from.
ContentLocations Locations(const fs::path& root, std::string webpath) {
    return {.streamingAssetsDir = root / "streaming_assets",
            .persistentDataDir = root / "persist",
            .webpath = std::move(webpath),
            .promoBaseUrl = "https://promo.example/"};
}

TEST(FileUtils, LocationsAreBuiltAsTextKeepingSchemesAndTheDoubledSlash) {
    const FileUtils files(Locations("/data", "https://cdn.example/Corvellan/"));
    EXPECT_EQ(files.GetLocalStreamingAssetsPath(), "file:///data/streaming_assets/");
    EXPECT_EQ(files.GetLocalPathBundles(), "file:///data/streaming_assets/bundles/");
    EXPECT_EQ(files.GetWebStreamingAssetsPath(), "https://cdn.example/Corvellan//StreamingAssets/");
    EXPECT_EQ(files.GetWebPathBundles(),
              "https://cdn.example/Corvellan//StreamingAssets/Android/bundles/");
    // The flag chooses the form, not the folder: true gives a plain path for file calls, false the
    // same place as a file URL.
    EXPECT_EQ(files.GetDLCPath(true), "/data/persist/quorvane_corvellan_dlc/");
    EXPECT_EQ(files.GetDLCPath(false), "file:///data/persist/quorvane_corvellan_dlc/");
    EXPECT_EQ(files.GetDLCPathBundles(), "file:///data/persist/quorvane_corvellan_dlc/bundles/");
    EXPECT_EQ(FileUtils::JoinUrl("https://a.example/x", "y/z"), "https://a.example/x/y/z");
    // The web path is empty here, so this address can come from the promotion base alone.
    EXPECT_EQ(AppConfig(Locations("/data", "")).GetWebStreamingAssetsPath(),
              "https://promo.example/Brindlemark/StreamingAssets/Android/");
}

TEST(FileUtils, FileUrlsRoundTripAndOtherUrlsHaveNoLocalPath) {
    // The space, the percent sign and the accented letter all have to survive the round trip; a
    // bare "%" left in the URL would be read back as the start of an escape.
    const fs::path odd = "/tmp/with space/100%/é";
    const std::string url = FileUtils::FileUrl(odd);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(FileUtils::LocalPath(url), odd);
    EXPECT_EQ(FileUtils::LocalPath("file://localhost/a/b"), fs::path("/a/b"));
    EXPECT_EQ(FileUtils::LocalPath("/plain/path"), fs::path("/plain/path"));
    // A relative folder is named from the working folder, never as a host.
    EXPECT_EQ(FileUtils::LocalPath(FileUtils::FileUrl("run1/data")),
              (fs::current_path() / "run1/data").lexically_normal());
    for (const char* bad : {"http://h/a", "https://h/a", "file://relative", "file:///a%2",
                            "file:///a%00b", "jar:file:///a!/b", ""}) {
        EXPECT_FALSE(FileUtils::LocalPath(bad)) << bad;
    }
}

TEST(FileUtils, PromotionCacheFolderIsAPlainFolderNeverOneNamedFileColon) {
    test_support::TempDir dir;
    const AppConfig app(Locations(dir.Path(), ""));
    const std::string url = app.GetDLCPath();
    EXPECT_TRUE(url.starts_with("file://"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "persist/quorvane_brindlemark_dlc"));
    EXPECT_EQ(FileUtils::LocalPath(url), fs::path(app.GetDLCLocalPath()));
    // Had the URL been used as a path, a folder called "file:" would turn up somewhere in this
    // tree.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("file:"), std::string::npos);
    }
}

TEST(FileUtils, SceneNamesAreAllowListed) {
    for (const char* ok : {"kitchen_01", "a", "x-y_z9"}) {
        EXPECT_TRUE(FileUtils::IsSafeName(ok)) << ok;
    }
    // The last name is refused for its length, since a single "a" passes above.
    for (const char* bad : {"", "..", "a/b", "a\\b", "/abs", "Kitchen", "a.b", "a b",
                            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
        EXPECT_FALSE(FileUtils::IsSafeName(bad)) << bad;
    }
}

TEST(FileUtils, JoinBelowRefusesEveryWayOutOfItsFolder) {
    test_support::TempDir dir;
    const fs::path base = dir.Path() / "cache";
    fs::create_directories(base);
    fs::create_directories(dir.Path() / "elsewhere");
    // "link/x" looks harmless as text; that it leads to the elsewhere folder shows only on disk,
    // so the link has to be real.
    fs::create_directory_symlink(dir.Path() / "elsewhere", base / "link");
    test_support::LogCapture log;

    // The target need not exist: nothing below base has been created on this path.
    EXPECT_EQ(FileUtils::JoinBelow(base, "bundles/crimescenes/kitchen_01", "t"),
              base / "bundles/crimescenes/kitchen_01");
    EXPECT_EQ(FileUtils::JoinBelow(base, "2026/12/2026_12.json", "t"),
              base / "2026/12/2026_12.json");
    // "a/../../x" climbs one level above base. "a/./b", "a//b" and "a/" would stay inside and are
    // refused all the same, so callers must pass paths already in plain form.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/./b", "a//b", "a\\..\\b",
                            ".hidden", "a/", "link/x", "a b"}) {
        EXPECT_FALSE(FileUtils::JoinBelow(base, bad, "t")) << bad;
    }
    EXPECT_TRUE(log.Contains("[t] refused path"));
}

TEST(FileUtils, DefaultsPointIntoTheBuiltServerTreeAndOddUrlsAreRefused) {
    test_support::TempDir dir;
    engine::Platform platform(
        {.persistentDataDir = dir.Path() / "p", .contentDir = dir.Path() / "c"});
    auto defaults = ContentLocations::FromPlatform(platform);
    EXPECT_EQ(defaults.webpath, FileUtils::FileUrl(dir.Path() / "c/server/Corvellan") + "/");
    EXPECT_EQ(defaults.promoBaseUrl, FileUtils::FileUrl(dir.Path() / "c/server") + "/");
    EXPECT_EQ(defaults.streamingAssetsDir, dir.Path() / "c/streaming_assets");

    // The web path lacks its closing slash and gains one; the promotion address has one and does
    // not get a second.
    auto given = ContentLocations::FromPlatform(platform, "http://127.0.0.1:8080/Corvellan",
                                                "https://p.example/");
    EXPECT_EQ(given.webpath, "http://127.0.0.1:8080/Corvellan/");
    EXPECT_EQ(given.promoBaseUrl, "https://p.example/");

    test_support::LogCapture log;
    // Each address falls back to its own default and logs one error, hence the two counted below.
    auto refused = ContentLocations::FromPlatform(platform, "ftp://h/Corvellan/", "javascript:x");
    EXPECT_EQ(refused.webpath, defaults.webpath);
    EXPECT_EQ(refused.promoBaseUrl, defaults.promoBaseUrl);
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
