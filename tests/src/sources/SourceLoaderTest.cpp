/*
 * Drives SourceLoader through its web, packaged and cached routes and checks what each callback
 * hands back. A test writes files under the server root or a local folder, starts the server with
 * optional fault rules, begins a load and pumps RunUntil until the callback has filled an
 * optional. That optional tells "not answered yet" from "answered with nothing", so a failed load
 * must still call back. Request counts on the server, captured log lines and files on disk then
 * show how the answer came about. Png and Shown serve the one test that follows a picture from its
 * encoded bytes to rendered pixels.
 */
#include "src/sources/SourceLoader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <optional>

#include "LoaderFixture.h"
#include "engine/render/Renderer.h"
#include "src/sources/SceneTemplate.h"
#include "tests/support/LogCapture.h"

namespace {

class SourceLoaderTest : public LoaderFixture {
protected:
    // Two levels of "nothing": the optional is empty until the callback runs, and the DataHolder
    // inside tests false when the load gave no data. So `*data` checks the result and `**data`
    // reads the bytes.
    std::optional<SourceLoader::DataHolder> data;
    // Fetch appends here and does not clear it, so a second Fetch in one test adds to the values
    // of the first.
    std::vector<float> progress;

    // Waits on `data` without clearing it, so a second Fetch needs data.reset() first; otherwise
    // the old answer ends the wait at once. The result goes through the member because gtest's
    // ASSERT macros need a function returning void.
    void Fetch(SourceLoader& loader, const std::string& url, bool repeat) {
        loader.LoadData(
            url, repeat, [this](float p) { progress.push_back(p); },
            [this](SourceLoader::DataHolder d) { data = std::move(d); });
        ASSERT_TRUE(RunUntil([&] { return data.has_value(); }));
    }
    fs::path PromoServer() const { return serverRoot / "Brindlemark/StreamingAssets/Android"; }
    // Relative names are the same on both sides: "crosspromo/crosspromo.json" is published below
    // PromoServer() and expected below this folder once saved.
    fs::path PromoCache() const { return persist / "quorvane_brindlemark_dlc"; }
};

TEST_F(SourceLoaderTest, DataRetriesWithPausesUntilTheServerAnswers) {
    Publish("scene_1");
    // The rule fails the first two requests for this path, and the third gets the real bundle.
    StartServer({"*/scene_1=500@2"});
    SourceLoader loader(Sources(ServerWebpath()));
    test_support::LogCapture log;
    // Taken before the load begins, so the difference spans all three tries. Only a lower bound is
    // checked, as frames and transfers add to the two pauses.
    const double start = rt->GetTime().UnscaledTotalTime();
    Fetch(loader, server->Url(BundleRequest("scene_1")), true);
    ASSERT_TRUE(*data);
    const auto expected = MakeBundle("scene_1");
    EXPECT_EQ(**data, std::string(expected.begin(), expected.end()));
    // Two lines for three requests: the count matches the failed tries, not the requests sent.
    EXPECT_EQ(log.Count("sourceURL = "), 2u);
    EXPECT_GE(rt->GetTime().UnscaledTotalTime() - start, 2.0);  // two 1 s pauses
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(server->Requests(BundleRequest("scene_1")), 3);
}

// The pause between tries, seen where it matters: at the server, between the requests it
// gets (virtual time stands still while a request is on the wire).
TEST_F(SourceLoaderTest, TheServerSeesThePauseBetweenTries) {
    Publish("scene_1");
    StartServer({"*/scene_1=500@2"});
    auto sources = Sources(ServerWebpath());
    // Differs from the 1 s pauses of the test above, so the measured gap shows that this setting
    // is what counts.
    sources.dataRetryPauseSeconds = 1.5f;
    SourceLoader loader(sources);
    std::vector<double> times;
    // An empty progress callback is passed, so the loader has to cope with having nobody to report
    // to.
    loader.LoadData(server->Url(BundleRequest("scene_1")), true, {},
                    [this](SourceLoader::DataHolder d) { data = std::move(d); });
    ASSERT_TRUE(
        RunTimingRequests(BundleRequest("scene_1"), times, [&] { return data.has_value(); }));
    ASSERT_TRUE(*data);
    ASSERT_EQ(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double gap = times[i] - times[i - 1];
        // The gap may fall short only by rounding and may run over by at most three frames of 1/60
        // s, which gives 1.5 to 1.55 s. With i = 1 the gap is the one before try 2.
        EXPECT_GE(gap, 1.5 - 1e-6) << "before try " << i + 1;
        EXPECT_LE(gap, 1.5 + 3.0 / 60.0) << "before try " << i + 1;
    }
}

struct FailureCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and use only
    // letters, digits and underscores.
    const char* name;
    const char* fault;  // on the bundle path; "" with `down` or `empty`
    bool down = false;
    bool empty = false;
};

class DataFailures : public SourceLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

// Runs every fault first without repeat and then with it. The server's count runs on across both
// loads: 1 request, then 3 more, makes 4.
TEST_P(DataFailures, EndAsNoDataAfterTheirTries) {
    const auto& c = GetParam();
    // The file exists but has no bytes, so the server answers normally and the loader itself has
    // to treat the result as no data.
    if (c.empty) {
        WriteText(ServerScenes() / "scene_1", "");
    } else {
        Publish("scene_1");
    }
    if (c.down) {
        ServerDown();
    } else {
        // Looks at the first character: a zero there means the case has no fault text, and the
        // server starts without rules instead of with a blank one.
        StartServer(c.fault[0] ? std::vector<std::string>{c.fault} : std::vector<std::string>{});
    }
    // Put together by hand because `server` can be null here, in the case where it is down, and
    // server->Url could not be called.
    const std::string url =
        ServerWebpath() + "/StreamingAssets/Android/bundles/crimescenes/v2/scene_1";
    SourceLoader loader(Sources(ServerWebpath()));
    Fetch(loader, url, false);
    EXPECT_FALSE(*data);
    // With the server down there is nothing to count requests on, so that case checks only the
    // single load.
    if (server) {
        EXPECT_EQ(server->Requests(BundleRequest("scene_1")), 1);  // one try, not repeated
        // Without this the next Fetch would return at once with the failure already stored.
        data.reset();
        Fetch(loader, url, true);
        EXPECT_FALSE(*data);
        EXPECT_EQ(server->Requests(BundleRequest("scene_1")), 4);  // then three
    }
}

// The flags are positional: "down" sets the third field, while "empty_200" has to spell out false
// for it to reach the fourth.
INSTANTIATE_TEST_SUITE_P(Faults, DataFailures,
                         ::testing::Values(FailureCase{"down", "", true},
                                           FailureCase{"not_found", "*/scene_1=404"},
                                           FailureCase{"server_error", "*/scene_1=500"},
                                           FailureCase{"truncated", "*/scene_1=truncate:10"},
                                           FailureCase{"dropped", "*/scene_1=drop"},
                                           FailureCase{"empty_200", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceLoaderTest, DownloadsOverTheCapAreRefused) {
    Publish("scene_1");
    StartServer();
    auto sources = Sources(ServerWebpath());
    // The published bundle is longer than 16 bytes, so the cap must stop it although the server
    // serves it without a fault.
    sources.maxDownloadBytes = 16;
    SourceLoader loader(sources);
    Fetch(loader, server->Url(BundleRequest("scene_1")), false);
    EXPECT_FALSE(*data);
}

// Three steps that build on each other: an online load fills the cache, the same name is then
// served from it offline, and a name that was never cached still gets its callback.
TEST_F(SourceLoaderTest, PromotionTextIsCachedAndTheCachedCopyServesWhenOffline) {
    WriteText(PromoServer() / "crosspromo/crosspromo.json", R"({"v":1})");
    StartServer();
    std::optional<std::string> text;
    // The loader is a temporary that is gone at the end of this statement, while the wait comes
    // after it. A pending load therefore must not depend on the SourceLoader object, and `text`
    // has to outlive the load.
    SourceLoader(Sources(""))
        .LoadTextFromWebStreamingAssetsAndSaveToDLC("crosspromo/crosspromo.json",
                                                    [&](std::string t) { text = std::move(t); });
    ASSERT_TRUE(RunUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, R"({"v":1})");
    // The offline step below relies on this file, so its presence is checked before the server
    // goes away.
    EXPECT_TRUE(fs::exists(PromoCache() / "crosspromo/crosspromo.json"));

    ServerDown();  // the promotion server is unreachable from here on
    text.reset();
    SourceLoader(Sources(""))
        .LoadTextFromWebStreamingAssetsAndSaveToDLC("crosspromo/crosspromo.json",
                                                    [&](std::string t) { text = std::move(t); });
    ASSERT_TRUE(RunUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, R"({"v":1})");

    text.reset();
    SourceLoader(Sources(""))
        .LoadTextFromWebStreamingAssetsAndSaveToDLC("crosspromo/other.json",
                                                    [&](std::string t) { text = std::move(t); });
    ASSERT_TRUE(RunUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, "");
}

TEST_F(SourceLoaderTest, PromotionNamesOutsideTheCacheAreRefusedAtOnce) {
    StartServer();
    std::optional<std::string> text;
    // There is no RunUntil after this call: a refused name must be answered before LoadTextFromDLC
    // returns.
    SourceLoader(Sources("")).LoadTextFromDLC("../../etc/passwd", [&](std::string t) {
        text = std::move(t);
    });
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
    std::optional<bool> saved;
    SourceLoader(Sources(""))
        .LoadBundleFromWebStreamingAssetsAndSaveToDLC("../escape", [&](bool ok) { saved = ok; });
    ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);
    // Joined to the cache folder, "../escape" would resolve to exactly this path, one level above
    // PromoCache().
    EXPECT_FALSE(fs::exists(persist / "escape"));
}

TEST_F(SourceLoaderTest, PromotionBundleIsSavedOnlyWithAMatchingManifest) {
    // All three names get these same bytes, so only the manifest can decide between saving and
    // refusing.
    const auto bundle = MakeBundle("promo");
    WritePair(PromoServer() / "crosspromo", "game_a", bundle);
    WriteBytes(PromoServer() / "crosspromo/game_b", bundle);  // no manifest
    WriteBytes(PromoServer() / "crosspromo/game_c", bundle);
    // A well-formed manifest, but made from another bundle, so it does not describe the bytes next
    // to it.
    WriteText(PromoServer() / "crosspromo/game_c.manifest",
              engine::Manifest::Of(MakeBundle("other")).ToJson());
    StartServer();
    for (const auto& [name, expect] :
         {std::pair{"game_a", true}, {"game_b", false}, {"game_c", false}}) {
        std::optional<bool> saved;
        SourceLoader(Sources(""))
            .LoadBundleFromWebStreamingAssetsAndSaveToDLC(std::string("crosspromo/") + name,
                                                          [&](bool ok) { saved = ok; });
        ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }));
        EXPECT_EQ(*saved, expect) << name;
        // A refused bundle must leave neither file behind; a lone bundle or manifest in the cache
        // would be half a pair.
        EXPECT_EQ(fs::exists(PromoCache() / "crosspromo" / name), expect) << name;
        EXPECT_EQ(fs::exists(PromoCache() / "crosspromo" / (std::string(name) + ".manifest")),
                  expect)
            << name;
    }
}

TEST_F(SourceLoaderTest, AnUncachedBundleFailsAfterOneTryWithoutRepeat) {
    SourceLoader loader(Sources(""));
    test_support::LogCapture log;
    // The optional says whether the callback ran, and the pointer inside is null when the load
    // failed.
    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    loader.LoadAssetBundleFromLocalDLC("crimescenes/scene_12", "scene_12", false,
                                       [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    EXPECT_EQ(*scene, nullptr);
    EXPECT_EQ(log.Count("[Bundle loaded dlc:]"), 1u);
    // The number includes the try just made: a load with a single try logs 1, not 0.
    EXPECT_EQ(log.Count("!!![LoadBundleResult]crimescenes/scene_12 : success:False; tries left:1"),
              1u);
    EXPECT_EQ(log.Count("Error loading asset bundle: crimescenes/scene_12"), 1u);
}

// Three different refusals: scene_1 holds scene_9, scene_2 is a proper bundle without a scene, and
// scene_3 holds the right scene beside a manifest made from other content.
TEST_F(SourceLoaderTest, ABundleHoldingAnotherSceneOrNoneIsRefused) {
    WritePair(streaming / "bundles/crimescenes", "scene_1", MakeBundle("scene_9"));
    engine::BundleWriter empty;
    ASSERT_TRUE(empty.Add("readme.txt", std::string_view("nothing here")));
    WritePair(streaming / "bundles/crimescenes", "scene_2", empty.Build().value());
    WriteBytes(streaming / "bundles/crimescenes/scene_3", MakeBundle("scene_3"));
    WriteText(streaming / "bundles/crimescenes/scene_3.manifest",
              engine::Manifest::Of(MakeBundle("scene_x")).ToJson());
    SourceLoader loader(Sources(""));
    test_support::LogCapture log;
    for (const std::string name : {"scene_1", "scene_2", "scene_3"}) {
        std::optional<std::shared_ptr<const SceneTemplate>> scene;
        // Repeat is on for all three, so a different number of tries comes from the kind of
        // failure and not from the call.
        loader.LoadAssetBundleFromLocalStreamingAssets("crimescenes/" + name, name, true,
                                                       [&](auto s) { scene = std::move(s); });
        ASSERT_TRUE(RunUntil([&] { return scene.has_value(); })) << name;
        EXPECT_EQ(*scene, nullptr) << name;
    }
    EXPECT_TRUE(log.Contains("holds the scene \"scene_9\", not \"scene_1\""));
    EXPECT_TRUE(log.Contains("holds no scene"));
    // A mismatched manifest is tried again (it is no bundle yet); a wrong scene is not.
    EXPECT_EQ(log.Count("!!![LoadBundleResult]crimescenes/scene_1 "), 1u);
    // The space at the end of the pattern closes the name, so "scene_1 " cannot match a longer
    // name such as scene_12.
    EXPECT_EQ(log.Count("!!![LoadBundleResult]crimescenes/scene_3 "), 3u);
}

// A PNG of one colour; with alpha below 255 it is stored with an alpha channel.
std::vector<std::uint8_t> Png(int w, int h, SDL_Color c) {
    SDL_Surface* s = c.a == 255
                         ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24)
                         : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // Four raw bytes per pixel plus 1024 for the PNG's own structure: a 40x30 picture gets 4800 +
    // 1024 = 5824 bytes. The memory stream cannot grow, so the buffer must be large enough
    // beforehand.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4 + 1024);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The final 0 keeps the stream open, because its position is still needed on the next line.
    IMG_SavePNG_RW(s, rw, 0);
    // The write position is the length of the PNG; the unused tail is cut off.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// The colour the renderer shows at the centre when the texture fills a black frame.
SDL_Color Shown(engine::Renderer& renderer, const engine::Texture& texture) {
    renderer.Clear(engine::Color{0, 0, 0, 1});
    renderer.DrawTexture(texture, engine::Rect{0, 0, 64, 64});
    auto frame = renderer.ReadPixels().value();
    SDL_Color c{};
    // Row 32, column 32 of the 64x64 frame. Rows are stepped by pitch, which counts bytes and may
    // include padding; the column is 32 pixels of 4 bytes, so 128 bytes in.
    const auto* px = static_cast<const std::uint8_t*>(frame->pixels) + 32 * frame->pitch + 32 * 4;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(px), frame->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(SourceLoaderTest, PackagedSceneOpensWithItsPicturesAsTextures) {
    auto renderer = engine::Renderer::CreateHeadless(64, 64);
    ASSERT_TRUE(renderer) << renderer.error().message;
    struct Case {
        SDL_Color color;
        bool opaque;
    };
    const Case cases[] = {{{10, 200, 30, 255}, true}, {{240, 20, 90, 255}, false}};
    for (const auto& c : cases) {
        SDL_Color stored = c.color;
        // 254 is enough for Png to store an alpha channel yet hardly dims the colour over black:
        // 240 * 254 / 255 is about 239, within the tolerance of 2 below.
        stored.a = c.opaque ? 255 : 254;  // a picture with an alpha channel
        // Both passes write the same scene_1, so the second also shows that the first picture is
        // not handed out again.
        WritePair(streaming / "bundles/crimescenes", "scene_1",
                  MakeBundle("scene_1", Png(40, 30, stored)));
        auto sources = Sources("");
        sources.renderer = renderer->get();
        std::optional<std::shared_ptr<const SceneTemplate>> scene;
        SourceLoader(sources).LoadAssetBundleFromLocalStreamingAssets(
            "crimescenes/scene_1", "scene_1", true, [&](auto s) { scene = std::move(s); });
        ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
        ASSERT_NE(*scene, nullptr);
        EXPECT_EQ((*scene)->name, "scene_1");
        ASSERT_EQ((*scene)->textures.count("bg.png"), 1u);
        const auto& texture = *(*scene)->textures.at("bg.png");
        EXPECT_EQ(texture.Width(), 40);
        EXPECT_EQ(texture.Height(), 30);
        EXPECT_EQ(texture.Opaque(), c.opaque);
        const SDL_Color shown = Shown(**renderer, texture);
        EXPECT_NEAR(shown.r, c.color.r, 2);
        EXPECT_NEAR(shown.g, c.color.g, 2);
        EXPECT_NEAR(shown.b, c.color.b, 2);
    }
}

// The caller gives only a path here, without the separate scene name the packaged load takes.
// Repeat is off, so the bundle has to arrive with a single request.
TEST_F(SourceLoaderTest, WebBundleOpensThroughTheDoubledSlashOnTheRealServer) {
    Publish("scene_5");
    StartServer();
    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    SourceLoader(Sources(ServerWebpath()))
        .LoadAssetBundleFromWeb("crimescenes/v2/scene_5", false,
                                [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    ASSERT_NE(*scene, nullptr);
    EXPECT_EQ((*scene)->name, "scene_5");
    EXPECT_EQ(server->Requests(BundleRequest("scene_5")), 1);
}

TEST_F(SourceLoaderTest, WebBundleWithoutItsManifestIsNotUsed) {
    // Writes the bundle alone, where Publish in the test above leads to a load that succeeds.
    // Repeat is on, but the load still has to end, with a null scene.
    WriteBytes(ServerScenes() / "scene_5", MakeBundle("scene_5"));
    StartServer();
    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    SourceLoader(Sources(ServerWebpath()))
        .LoadAssetBundleFromWeb("crimescenes/v2/scene_5", true,
                                [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    EXPECT_EQ(*scene, nullptr);
}

}  // namespace
