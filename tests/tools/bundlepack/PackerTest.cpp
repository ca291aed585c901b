/*
 * Packs small made-up folders and checks what lands on disk. Good folders must give a bundle whose
 * size and hash match its manifest, the same bytes in each output folder and on each run; bad
 * folders or options must be refused with nothing written. Each test builds its sources in its own
 * TempDir, calls Packer::Pack, then reads the result back through engine::Bundle and
 * engine::Manifest, the reading side of the same format.
 */
#include "tools/bundlepack/lib/Packer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

using bundlepack::Packer;
using bundlepack::PackOptions;
namespace fs = std::filesystem;

namespace {

// The eight-byte PNG signature. What follows it in these tests is filler, not image data, so the
// packer is expected to accept a picture by its signature without decoding it.
const std::string kSig("\x89PNG\r\n\x1a\n", 8);

// A scene folder as the generator leaves it.
void WriteScene(const test_support::TempDir& dir, const std::string& scene) {
    // The raw string pieces close at )" and leave the quotes around the name in place: the result
    // for kitchen_01 is {"name":"kitchen_01","items":[]}.
    dir.Write(scene + "/scene.json", R"({"name":")" + scene + R"(","items":[]})");
    dir.Write(scene + "/background.png", kSig + std::string(3000, 'b'));
    // cup is written before apple on purpose for the order check: the expected entry list has
    // apple first, so it can't simply follow creation order.
    dir.Write(scene + "/items/cup.png", kSig + "cup");
    dir.Write(scene + "/items/apple.png", kSig + "apple");
    dir.Write(scene + "/notes.txt", "not packed");
}

std::string Read(const fs::path& p) {
    return *engine::Resources::ReadFile(p);
}

}  // namespace

TEST(PackerTest, PacksSceneIntoEveryOutputWithAManifestThatVerifies) {
    test_support::TempDir dir;
    WriteScene(dir, "kitchen_01");
    // Two outputs, one of them nested. Neither folder exists yet, so Pack has to create them,
    // parents included.
    PackOptions options{dir.Path() / "kitchen_01", {dir.Path() / "a", dir.Path() / "b/c"}, ""};
    auto report = Packer::Pack(options);
    ASSERT_TRUE(report) << report.error().message;
    EXPECT_EQ(report->name, "kitchen_01");
    // scene.json leads, and the rest follow sorted by path. The order is part of the bundle's
    // bytes, so it must not depend on how the file system lists the folder.
    EXPECT_EQ(report->entries, (std::vector<std::string>{"scene.json", "background.png",
                                                         "items/apple.png", "items/cup.png"}));

    for (const auto& out : options.outDirs) {
        const auto path = out / "kitchen_01";
        auto manifest = engine::Manifest::ReadFile(engine::Manifest::PathFor(path));
        ASSERT_TRUE(manifest);
        // The report, the manifest and the file must agree; OpenVerified below then checks the
        // file against this same manifest.
        EXPECT_EQ(manifest->size, report->bytes);
        EXPECT_EQ(manifest->sha256, report->sha256);
        auto bundle = engine::Bundle::OpenVerified(path, *manifest);
        ASSERT_TRUE(bundle) << bundle.error().message;
        EXPECT_EQ(*bundle->LoadText("scene.json"), Read(dir.Path() / "kitchen_01" / "scene.json"));
        EXPECT_FALSE(bundle->HasAsset("notes.txt"));
        // Nothing but the bundle and its manifest: no temp files left over.
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
    }
    EXPECT_EQ(Read(dir.Path() / "a/kitchen_01"), Read(dir.Path() / "b/c/kitchen_01"));
}

TEST(PackerTest, RepackingGivesByteIdenticalFiles) {
    test_support::TempDir dir;
    WriteScene(dir, "garden_02");
    PackOptions options{dir.Path() / "garden_02", {dir.Path() / "out"}, "garden_02"};
    ASSERT_TRUE(Packer::Pack(options));
    // Copies the bytes now, because the second Pack writes to the same paths.
    const auto first = Read(dir.Path() / "out/garden_02");
    const auto firstManifest = Read(dir.Path() / "out/garden_02.manifest");
    // Touch the sources: new timestamps must not reach the output.
    fs::last_write_time(dir.Path() / "garden_02/background.png",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    ASSERT_TRUE(Packer::Pack(options));
    EXPECT_EQ(Read(dir.Path() / "out/garden_02"), first);
    EXPECT_EQ(Read(dir.Path() / "out/garden_02.manifest"), firstManifest);
}

TEST(PackerTest, RefusesFoldersThatCannotMakeASoundBundle) {
    test_support::TempDir dir;
    // Each folder below breaks one rule: no scene.json, JSON cut short, GIF bytes under a .png
    // name, a space in an entry name, a symbolic link.
    dir.Write("no_scene/background.png", kSig);
    dir.Write("bad_json/scene.json", "{\"name\":");
    dir.Write("fake_png/scene.json", "{}");
    dir.Write("fake_png/background.png", "GIF89a");
    dir.Write("bad_entry/scene.json", "{}");
    dir.Write("bad_entry/bad name.png", kSig);
    dir.Write("link/scene.json", "{}");
    fs::create_symlink("/etc/hostname", dir.Path() / "link/secret.png");
    // A sound folder, so the cases that use it can fail only because of the bundle name or the
    // empty output list.
    WriteScene(dir, "ok_scene");
    struct Case {
        const char* what;
        PackOptions options;
    };
    const auto out = dir.Path() / "out";
    const std::vector<Case> cases = {
        {"missing folder", {dir.Path() / "absent", {out}, ""}},
        {"no scene.json", {dir.Path() / "no_scene", {out}, ""}},
        {"malformed scene.json", {dir.Path() / "bad_json", {out}, ""}},
        {"not a png", {dir.Path() / "fake_png", {out}, ""}},
        {"entry name", {dir.Path() / "bad_entry", {out}, ""}},
        {"symbolic link", {dir.Path() / "link", {out}, ""}},
        {"name with a path", {dir.Path() / "ok_scene", {out}, "../ok_scene"}},
        {"upper-case name", {dir.Path() / "ok_scene", {out}, "Kitchen"}},
        {"no output", {dir.Path() / "ok_scene", {}, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Packer::Pack(c.options));
    }
    // Passes if the folder was never made or is empty: a refused pack must not leave a partial
    // bundle, manifest or temp file behind.
    EXPECT_FALSE(fs::exists(out) && !fs::is_empty(out));
}

TEST(PackerTest, PictureBundlesNeedNoSceneFile) {
    test_support::TempDir dir;
    dir.Write("promo/pause_screen.png", kSig + "pause");
    dir.Write("promo/popup_screen.png", kSig + "popup");
    dir.Write("empty/readme.txt", "nothing to pack");
    // The last field, false, lifts the need for a scene.json.
    PackOptions options{dir.Path() / "promo", {dir.Path() / "out"}, "brindle_promo", false};
    auto report = Packer::Pack(options);
    ASSERT_TRUE(report) << report.error().message;
    EXPECT_EQ(report->entries, (std::vector<std::string>{"pause_screen.png", "popup_screen.png"}));
    // The same folder with the flag set to true is refused, which shows that the flag makes the
    // difference. The folder holding just a text file is refused even without it, as there is
    // nothing to pack.
    EXPECT_FALSE(Packer::Pack({dir.Path() / "promo", {dir.Path() / "out"}, "x", true}));
    EXPECT_FALSE(Packer::Pack({dir.Path() / "empty", {dir.Path() / "out"}, "y", false}));
}
