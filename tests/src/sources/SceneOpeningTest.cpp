// Opening a cached scene as a window does: pictures decoded on worker threads and made
// textures as they arrive, the bundle's hash known only at the end.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LoaderFixture.h"
#include "engine/render/Renderer.h"
#include "src/sources/SceneBundleOpener.h"
#include "src/sources/SceneTemplate.h"
#include "tests/support/LogCapture.h"

namespace {

struct Picture {
    std::string file;
    int width, height;
    SDL_Color colour;    // alpha below 255: stored with an alpha channel
    bool noisy = false;  // noise over the colour
};

std::vector<std::uint8_t> Png(const Picture& p) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, p.colour.r, p.colour.g, p.colour.b, p.colour.a));
    if (p.noisy) {
        // Slow to decode, so the other pictures arrive while it still decodes.
        std::uint32_t seed = 7;
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        for (int i = 0; i < s->h * s->pitch; ++i) {
            seed = seed * 1664525u + 1013904223u;
            px[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(seed >> 24);
        }
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(p.width) * p.height * 4 + 1024);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// A scene whose sprites show the given pictures; `bytes` replaces a picture's PNG.
std::vector<std::uint8_t> SceneBundle(
    const std::string& name, const std::vector<Picture>& pictures,
    const std::map<std::string, std::vector<std::uint8_t>>& bytes = {}) {
    std::string children;
    engine::BundleWriter writer;
    for (const auto& p : pictures) {
        children += std::string(children.empty() ? "" : ",") + R"({"name":")" + p.file +
                    R"(","components":[{"type":"SpriteRenderer","sprite":")" + p.file + R"("}]})";
        auto it = bytes.find(p.file);
        EXPECT_TRUE(writer.Add(p.file, it != bytes.end() ? it->second : Png(p)));
    }
    EXPECT_TRUE(writer.Add("scene.json", R"({"format":"corvellan.scene","name":")" + name +
                                             R"(","root":{"name":")" + name + R"(","children":[)" +
                                             children + "]}}"));
    return writer.Build().value();
}

const std::vector<Picture> kPictures = {
    {"a_background.png", 64, 48, {200, 30, 30, 255}},
    {"b_item.png", 8, 40, {30, 200, 30, 254}},
    {"c_item.png", 40, 8, {30, 30, 200, 254}},
    {"d_item.png", 20, 20, {200, 200, 30, 255}},
    {"e_item.png", 3, 5, {120, 30, 200, 254}},
    {"f_noise.png", 480, 360, {0, 0, 0, 255}, true},
};

class SceneOpeningTest : public LoaderFixture {
protected:
    std::unique_ptr<engine::Renderer> renderer;

    void SetUp() override {
        LoaderFixture::SetUp();
        // A windowed run: textures are made as pictures arrive, not after the whole job.
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeDef{.headless = false, .clock = &clock});
        rt->AddSystem(*poll);
        renderer = engine::Renderer::CreateHeadless(64, 64).value();
    }
    void TearDown() override {
        rt.reset();  // textures of an unfinished task go before their renderer
        renderer.reset();
        LoaderFixture::TearDown();
    }
    std::shared_ptr<const SceneTemplate> Open(const std::string& scene, int threads, bool repeat) {
        auto sources = Sources("");
        sources.renderer = renderer.get();
        sources.decodeThreads = threads;
        std::optional<std::shared_ptr<const SceneTemplate>> opened;
        SourceLoader(sources).LoadAssetBundleFromLocalDLC("crimescenes/" + scene, scene, repeat,
                                                          [&](auto s) { opened = std::move(s); });
        EXPECT_TRUE(RunUntil([&] { return opened.has_value(); }));
        return opened.value_or(nullptr);
    }
    // The colour drawn at the centre of a frame the texture fills.
    SDL_Color Shown(const engine::Texture& texture) {
        renderer->Clear(engine::Color{0, 0, 0, 1});
        renderer->DrawTexture(texture, engine::Rect{0, 0, 64, 64});
        auto frame = renderer->ReadPixels().value();
        SDL_Color c{};
        const auto* px =
            static_cast<const std::uint8_t*>(frame->pixels) + 32 * frame->pitch + 32 * 4;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(px), frame->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

TEST_F(SceneOpeningTest, PicturesArrivingInAnyOrderReachTheirOwnSprites) {
    // The order pictures are decoded in follows their size and the threads free; a scene
    // whose largest picture is named last and one with it first, each on one and on four
    // threads, cover arrivals in name order, against it and interleaved.
    auto reversed = kPictures;
    std::ranges::reverse(reversed);
    for (int i = 0; i < static_cast<int>(reversed.size()); ++i) {
        reversed[i].width = kPictures[i].width;
        reversed[i].height = kPictures[i].height;
        reversed[i].noisy = kPictures[i].noisy;
    }
    const std::vector<Picture>* const scenes[] = {&kPictures, &reversed};
    for (const auto* pictures : scenes) {
        for (const int threads : {1, 4}) {
            WritePair(CacheScenes(), "scene_12", SceneBundle("scene_12", *pictures));
            auto scene = Open("scene_12", threads, false);
            ASSERT_NE(scene, nullptr) << threads;
            ASSERT_EQ(scene->textures.size(), pictures->size());
            for (const auto& p : *pictures) {
                SCOPED_TRACE(p.file + " on " + std::to_string(threads) + " threads");
                ASSERT_EQ(scene->textures.count(p.file), 1u);
                const auto& texture = *scene->textures.at(p.file);
                EXPECT_EQ(texture.Width(), p.width);
                EXPECT_EQ(texture.Height(), p.height);
                EXPECT_EQ(texture.Opaque(), p.colour.a == 255);
                if (p.noisy) {
                    continue;
                }
                const SDL_Color shown = Shown(texture);
                EXPECT_NEAR(shown.r, p.colour.r, 2);
                EXPECT_NEAR(shown.g, p.colour.g, 2);
                EXPECT_NEAR(shown.b, p.colour.b, 2);
            }
        }
    }
}

TEST_F(SceneOpeningTest, AHashMismatchFoundAfterEveryPictureIsDecodedDropsThemAll) {
    // The bundle is sound and every picture decodes; the manifest vouches for the same
    // bytes with the last one flipped, which only the finished hash can tell.
    auto bundle = SceneBundle("scene_12", kPictures);
    auto vouched = bundle;
    vouched.back() ^= 0x01;
    WriteBytes(CacheScenes() / "scene_12", bundle);
    WriteText(CacheScenes() / "scene_12.manifest", engine::Manifest::Of(vouched).ToJson());

    std::atomic<std::size_t> handed{0};
    auto outcome = SceneBundleOpener::Run(
        {.file = CacheScenes() / "scene_12"}, {.expect = "scene_12", .threads = 4},
        [&](SceneBundleOpener::Picture p) { handed += p.image.surface != nullptr; });
    EXPECT_EQ(handed, kPictures.size());
    EXPECT_EQ(outcome.pictures, kPictures.size());
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.scene, nullptr);
    EXPECT_NE(outcome.error.find("SHA-256"), std::string::npos) << outcome.error;

    // Through the loader: the textures already made go, and the failure is the failed
    // check's: tried again, then nothing.
    test_support::LogCapture log;
    EXPECT_EQ(Open("scene_12", 4, true), nullptr);
    EXPECT_EQ(log.Count("!!![LoadBundleResult]crimescenes/scene_12 : success:False"), 3u);
    EXPECT_EQ(log.Count("Error loading asset bundle: crimescenes/scene_12"), 1u);
}

TEST_F(SceneOpeningTest, APictureThatDoesNotDecodeLeavesOnlyItsSpriteWithoutATexture) {
    auto broken = Png(kPictures[2]);
    broken.resize(broken.size() / 2);  // the rows cut short; the header still reads
    WritePair(CacheScenes(), "scene_12",
              SceneBundle("scene_12", kPictures, {{kPictures[2].file, broken}}));
    test_support::LogCapture log;
    auto scene = Open("scene_12", 4, false);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->textures.size(), kPictures.size() - 1);
    EXPECT_EQ(scene->textures.count(kPictures[2].file), 0u);
    EXPECT_EQ(scene->textures.at(kPictures[0].file)->Width(), kPictures[0].width);
    EXPECT_TRUE(log.Contains("picture c_item.png could not be decoded"));
}

TEST_F(SceneOpeningTest, PicturesDeclaringMoreThanTheSceneBudgetAreNotAllDecoded) {
    // Five pictures each declaring 16 Mpx (the most one may) make 80 Mpx, over the scene's
    // 64: the bundle opens as no scene, and what is decoded stays within the budget.
    std::vector<Picture> pictures;
    std::map<std::string, std::vector<std::uint8_t>> bytes;
    for (int i = 0; i < 5; ++i) {
        pictures.push_back({"p" + std::to_string(i) + ".png", 1, 1, {0, 0, 0, 255}});
        auto png = Png(pictures.back());
        const std::uint8_t side[4] = {0, 0, 0x10, 0x00};  // 4096
        std::copy_n(side, 4, png.begin() + 16);
        std::copy_n(side, 4, png.begin() + 20);
        bytes[pictures.back().file] = png;
    }
    WritePair(CacheScenes(), "scene_12", SceneBundle("scene_12", pictures, bytes));
    std::size_t handed = 0;
    std::mutex mutex;
    auto outcome = SceneBundleOpener::Run({.file = CacheScenes() / "scene_12"},
                                          {.expect = "scene_12", .threads = 2},
                                          [&](SceneBundleOpener::Picture) {
                                              std::lock_guard lock(mutex);
                                              ++handed;
                                          });
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.scene, nullptr);
    EXPECT_NE(outcome.error.find("pixels in all"), std::string::npos) << outcome.error;
    EXPECT_LE(handed, 4u);
    EXPECT_EQ(Open("scene_12", 4, true), nullptr);
}

}  // namespace

namespace {

// Headless, the software renderer's textures are decoded into in place, while locked.
class HeadlessSceneOpeningTest : public SceneOpeningTest {
protected:
    void SetUp() override {
        SceneOpeningTest::SetUp();
        Headless();
    }
    void Headless() {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        rt->AddSystem(*poll);
    }
    // How the scene's textures were all made, or -1 when not all alike.
    static int Access(const SceneTemplate& scene) {
        std::set<int> kinds;
        for (const auto& [file, texture] : scene.textures) {
            int access = -1;
            SDL_QueryTexture(texture->Handle(), nullptr, &access, nullptr, nullptr);
            kinds.insert(access);
        }
        return kinds.size() == 1 ? *kinds.begin() : -1;
    }
    // Each texture of the scene drawn to fill the frame, by name.
    std::map<std::string, std::vector<std::uint8_t>> Drawn(const SceneTemplate& scene) {
        std::map<std::string, std::vector<std::uint8_t>> out;
        for (const auto& [file, texture] : scene.textures) {
            renderer->Clear(engine::Color{0.2f, 0.4f, 0.6f, 1});
            renderer->DrawTexture(*texture, engine::Rect{0, 0, 64, 64});
            auto frame = renderer->ReadPixels().value();
            const auto* px = static_cast<const std::uint8_t*>(frame->pixels);
            out[file].assign(px, px + static_cast<std::size_t>(frame->pitch) * frame->h);
            out[file].push_back(texture->Opaque());
        }
        return out;
    }
};

TEST_F(HeadlessSceneOpeningTest, PicturesDecodedInPlaceDrawAsThoseUploadedFromASurface) {
    WritePair(CacheScenes(), "scene_12", SceneBundle("scene_12", kPictures));
    auto inPlace = Open("scene_12", 4, false);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(inPlace->textures.size(), kPictures.size());
    EXPECT_EQ(Access(*inPlace), SDL_TEXTUREACCESS_STREAMING);  // the ones locked for decoding
    const auto expected = Drawn(*inPlace);
    inPlace.reset();
    // A window's path: through a surface, then copied into the texture.
    rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.headless = false, .clock = &clock});
    rt->AddSystem(*poll);
    auto uploaded = Open("scene_12", 4, false);
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(Access(*uploaded), SDL_TEXTUREACCESS_STATIC);
    const auto drawn = Drawn(*uploaded);
    ASSERT_EQ(drawn.size(), expected.size());
    for (const auto& [file, pixels] : expected) {
        EXPECT_TRUE(drawn.at(file) == pixels) << file;
    }
}

TEST_F(HeadlessSceneOpeningTest, NoLockedTextureOutlivesTheOpeningHoweverItEnds) {
    // Once the opening ends, every texture locked for a picture is in the scene or gone.
    const std::size_t base = renderer->Pictures().InUse();
    std::size_t allPixels = 0;
    for (const auto& p : kPictures) {
        allPixels += static_cast<std::size_t>(p.width) * p.height * 4;
    }
    auto bundle = SceneBundle("scene_12", kPictures);
    auto vouched = bundle;
    vouched.back() ^= 0x01;
    auto broken = Png(kPictures[2]);
    broken.resize(broken.size() / 2);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bundle;
        std::vector<std::uint8_t> vouched;  // what the manifest is made of
        std::size_t textures;               // 0: no scene
    } const cases[] = {
        {"hash mismatch at the end", bundle, vouched, 0},
        {"a picture cut midway",
         SceneBundle("scene_12", kPictures, {{kPictures[2].file, broken}}),
         {},
         kPictures.size() - 1},
        {"another scene", SceneBundle("scene_13", kPictures), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(CacheScenes() / "scene_12", c.bundle);
        WriteText(CacheScenes() / "scene_12.manifest",
                  engine::Manifest::Of(c.vouched.empty() ? c.bundle : c.vouched).ToJson());
        auto scene = Open("scene_12", 4, false);
        std::size_t held = 0;
        if (c.textures == 0) {
            EXPECT_EQ(scene, nullptr);
        } else {
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->textures.size(), c.textures);
            for (const auto& [file, texture] : scene->textures) {
                held += texture->PixelBytes();
            }
        }
        EXPECT_EQ(renderer->Pictures().InUse(), base + held);
        scene.reset();
        EXPECT_EQ(renderer->Pictures().InUse(), base);
    }
    // Every picture of the mismatched bundle was decoded into its texture before the
    // verdict came.
    EXPECT_GE(renderer->Pictures().Peak(), base + allPixels);
}

}  // namespace
