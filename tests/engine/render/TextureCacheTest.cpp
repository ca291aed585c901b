/*
 * Checks how textures are loaded, shared, released and drawn, using real PNG files and a 32×32
 * headless renderer. Tests write a picture by clearing the frame and saving it, load it through
 * the cache at once or deferred, then look at the texture's state, the logged errors, the picture
 * memory count or the pixels read back. Deferred pictures go through a cycle of declared size,
 * decoding on first use, release and decoding again. Failed loads end in a placeholder, while
 * textures that were released directly or lost their renderer have a null handle.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/Screenshot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Members are destroyed in reverse order: the cache goes before the renderer it was built on, and
// the directory with the picture files goes last.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = Renderer::CreateHeadless(32, 32);
        ASSERT_TRUE(r) << r.error().message;
        renderer = std::move(*r);
        cache = std::make_unique<TextureCache>(*renderer);
    }

    // A real PNG written through the screenshot path: a 32×32 frame of one colour.
    std::string WritePng(const char* name, Color c) {
        // The clear wipes the current frame, so pictures have to be written before a test draws
        // anything it wants to read back.
        renderer->Clear(c);
        const auto path = dir.Path() / name;
        EXPECT_TRUE(Screenshot::Save(*renderer, path).has_value());
        return path.string();
    }

    test_support::TempDir dir;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCacheTest, SharesByPathAndUnloadsWhatNobodyHolds) {
    const std::string a = WritePng("a.png", Color{1.f, 0.f, 0.f, 1.f});
    const std::string b = WritePng("b.png", Color{0.f, 1.f, 0.f, 1.f});
    TexturePtr a1 = cache->Load(a);
    TexturePtr a2 = cache->Load(a);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(a1->Width(), 32);
    EXPECT_TRUE(a1->Opaque());
    EXPECT_FALSE(a1->IsPlaceholder());
    // Two handles give a count of 2, so the cache's own hold on the texture is not included.
    EXPECT_EQ(cache->UseCount(a), 2);
    {
        // The inner scope drops the last outside handle to b. The entry stays in the cache until
        // the unload below, which therefore removes exactly one texture while a is still held
        // twice.
        TexturePtr b1 = cache->Load(b);
        EXPECT_EQ(cache->Size(), 2u);
    }
    EXPECT_EQ(cache->UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(cache->Contains(b));
    EXPECT_TRUE(cache->Contains(a));
    a1.reset();
    a2.reset();
    EXPECT_EQ(cache->UnloadUnusedAssets(), 1u);
    EXPECT_EQ(cache->Size(), 0u);
}

TEST_F(TextureCacheTest, MissingOrCorruptPicturesGiveTheMagentaPlaceholderAndOneErrorLine) {
    const std::string png = WritePng("good.png", Color::White());
    // A real PNG cut in half, and text named like a picture.
    std::string bytes = *Resources::ReadFile(png);
    const auto truncated = dir.Write("truncated.png", bytes.substr(0, bytes.size() / 2));
    const auto text = dir.Write("text.png", "not a picture");
    for (const std::string& path :
         {truncated.string(), text.string(), (dir.Path() / "missing.png").string()}) {
        // A fresh capture for each path keeps the counts apart.
        test_support::LogCapture log;
        TexturePtr t = cache->Load(path);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->IsPlaceholder()) << path;
        // The second load of the same path has to stay silent: the failure is remembered, so a
        // picture missing from a scene does not log again at each request.
        cache->Load(path);
        EXPECT_EQ(log.Errors().size(), 1u) << path;
    }
    // The two names differ, so each failure logs its own line, and empty input counts as a failure
    // just as junk bytes do.
    test_support::LogCapture log;
    const std::vector<std::uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_TRUE(cache->LoadFromMemory("bundle:junk.png", junk)->IsPlaceholder());
    EXPECT_TRUE(cache->LoadFromMemory("bundle:empty.png", {})->IsPlaceholder());
    EXPECT_EQ(log.Errors().size(), 2u);

    // The placeholder draws magenta.
    renderer->Clear(Color::Black());
    renderer->DrawTexture(*cache->Load(text.string()), Rect{0, 0, 32, 32});
    auto px = renderer->ReadPixels();
    ASSERT_TRUE(px);
    // Samples the pixel at (16, 16), the middle of the frame: 16 rows down, then 16 pixels of 4
    // bytes across.
    const auto* p = static_cast<const std::uint8_t*>((*px)->pixels) + 16 * (*px)->pitch + 16 * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
}

TEST_F(TextureCacheTest, PngBytesInMemoryAndTranslucencyDetection) {
    const std::string png = WritePng("mem.png", Color{0.f, 0.f, 1.f, 1.f});
    const std::string s = *Resources::ReadFile(png);
    const std::vector<std::uint8_t> bytes(s.begin(), s.end());
    TexturePtr t = cache->LoadFromMemory("bundle:level/background.png", bytes);
    EXPECT_FALSE(t->IsPlaceholder());
    EXPECT_TRUE(t->Opaque());
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    // Byte 3 is the alpha of the first pixel; one translucent pixel among 16 is enough to make the
    // whole texture not opaque.
    rgba[3] = 10;
    auto translucent = renderer->CreateTextureFromPixels(4, 4, rgba);
    ASSERT_TRUE(translucent);
    EXPECT_FALSE((*translucent)->Opaque());
    // A 4×4 picture needs 64 bytes. Given 10, creation must return an error and not read past the
    // end of the span.
    EXPECT_FALSE(renderer->CreateTextureFromPixels(4, 4, std::span(rgba).first(10)).has_value());
}

TEST_F(TextureCacheTest, APngDeclaringAHugeImageIsRefusedBeforeDecoding) {
    const std::string png = WritePng("big.png", Color::White());
    std::string s = *Resources::ReadFile(png);
    // IHDR width at bytes 16..19: 100000 (the CRC no longer matches; it is never read).
    s[16] = 0x00;
    // PNG stores the width with its highest byte first: 0x000186a0 is 65536 + 34464 = 100000. The
    // height stays 32, which gives the size looked for in the log.
    s[17] = 0x01;
    s[18] = static_cast<char>(0x86);
    s[19] = static_cast<char>(0xa0);
    const auto path = dir.Write("huge.png", s);
    test_support::LogCapture log;
    EXPECT_TRUE(cache->Load(path.string())->IsPlaceholder());
    const std::vector<std::uint8_t> bytes(s.begin(), s.end());
    EXPECT_TRUE(cache->LoadFromMemory("bundle:huge.png", bytes)->IsPlaceholder());
    // One line comes from the file load and one from the memory load, so both ways in check the
    // declared size.
    EXPECT_EQ(log.Count("100000x32"), 2u);
}

TEST_F(TextureCacheTest, OpacityFollowsThePixelsWhateverTheSurfaceFormat) {
    struct Case {
        Uint32 format;
        bool colorKey;
        bool clearPixel;  // one pixel with alpha 0 (formats with alpha)
        bool opaque;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB24, false, false, true},
        {SDL_PIXELFORMAT_RGB24, true, false, false},  // the key colour becomes transparent
        {SDL_PIXELFORMAT_ARGB8888, false, false, true},
        {SDL_PIXELFORMAT_ARGB8888, false, true, false},
        {SDL_PIXELFORMAT_RGBA32, false, true, false},
    };
    for (const Case& c : cases) {
        UniqueSurface s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, c.format));
        ASSERT_TRUE(s);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        if (c.clearPixel) {
            SDL_Rect one{1, 1, 1, 1};
            // Clears a single pixel away from the border, so a check that looked at just the first
            // pixel or the edges would miss it.
            SDL_FillRect(s.get(), &one, SDL_MapRGBA(s->format, 10, 20, 30, 0));
        }
        if (c.colorKey) {
            // The key is the fill colour itself, so the whole surface turns transparent although
            // the format has no alpha channel.
            SDL_SetColorKey(s.get(), SDL_TRUE, SDL_MapRGB(s->format, 10, 20, 30));
        }
        auto t = renderer->CreateTextureFromSurface(*s);
        ASSERT_TRUE(t) << t.error().message;
        EXPECT_EQ((*t)->Opaque(), c.opaque) << SDL_GetPixelFormatName(c.format) << c.colorKey;
    }
}

TEST_F(TextureCacheTest, TexturesMayOutliveTheirRenderer) {
    TexturePtr kept = *renderer->CreateTextureFromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    // The cache goes first because it was built on the renderer. The texture was made directly by
    // the renderer, so the handle kept here is what keeps it alive.
    cache.reset();
    renderer.reset();  // SDL frees the texture with the renderer; ours must not free it again
    EXPECT_EQ(kept->Width(), 2);
    kept.reset();
}

TEST_F(TextureCacheTest, ADeferredPictureDecodesWhenFirstDrawnAndDrawsAsAnEagerOne) {
    const std::string png = WritePng("blue.png", Color{0.f, 0.f, 1.f, 1.f});
    TexturePtr deferred = cache->LoadDeferred(png, 32, 32);
    EXPECT_FALSE(deferred->Loaded());
    // The width is the one passed to LoadDeferred, so layout can use it before the file is
    // decoded.
    EXPECT_EQ(deferred->Width(), 32);
    EXPECT_EQ(cache->LoadDeferred(png, 32, 32), deferred);  // shared by path like any other

    // A second cache is needed because the first would hand back the deferred texture already
    // stored under this path.
    TextureCache eagerCache(*renderer);
    TexturePtr eager = eagerCache.Load(png);
    auto drawn = [&](const Texture& t) {
        renderer->Clear(Color::Black());
        renderer->DrawTexture(t, Rect{4, 4, 20, 12});
        auto s = renderer->ReadPixels();
        EXPECT_TRUE(s);
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels);
        return std::vector<std::uint8_t>(p, p + (*s)->pitch * (*s)->h);
    };
    const auto fromEager = drawn(*eager);
    // This draw triggers the decoding. The whole frame is compared, black surroundings included,
    // so a wrong position or size fails as well as a wrong colour.
    EXPECT_EQ(drawn(*deferred), fromEager);
    EXPECT_TRUE(deferred->Loaded());
    EXPECT_TRUE(deferred->Opaque());
}

TEST_F(TextureCacheTest, ADeferredPictureThatCannotLoadIsThePlaceholderWithOneErrorLine) {
    test_support::LogCapture log;
    TexturePtr t = cache->LoadDeferred((dir.Path() / "missing.png").string(), 64, 64);
    EXPECT_TRUE(log.Errors().empty());  // nothing read yet
    // Asking whether it is a placeholder can be answered only by trying to load the file, so the
    // error appears from here on.
    EXPECT_TRUE(t->IsPlaceholder());
    EXPECT_NE(t->Handle(), nullptr);
    EXPECT_EQ(t->Width(), 128);  // the placeholder's own size from then on
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(TextureCacheTest, ADeferredPictureFirstUsedAfterItsRendererIsGoneDrawsNothing) {
    const std::string png = WritePng("late.png", Color::White());
    TexturePtr t = cache->LoadDeferred(png, 32, 32);
    cache.reset();
    renderer.reset();
    // The file exists and is valid, so the null handle comes from the lost renderer and not from a
    // failed load.
    EXPECT_EQ(t->Handle(), nullptr);
}

// Four colours in quarters, so a picture drawn shrunk or shifted would not match.
std::vector<std::uint8_t> Drawn(Renderer& renderer, const Texture& t) {
    renderer.Clear(Color::Black());
    // The rectangle is smaller than the 32×32 picture and off the origin, so scaling and placement
    // both affect the compared bytes.
    renderer.DrawTexture(t, Rect{2, 3, 27, 22});
    auto s = renderer.ReadPixels();
    EXPECT_TRUE(s);
    const auto* p = static_cast<const std::uint8_t*>((*s)->pixels);
    return std::vector<std::uint8_t>(p, p + (*s)->pitch * (*s)->h);
}

TEST_F(TextureCacheTest, AReleasedPictureDecodesAgainToTheSamePixelsAndIsCountedOutMeanwhile) {
    renderer->Clear(Color{1.f, 0.f, 0.f, 1.f});
    renderer->DrawFilledRect(Rect{16, 0, 16, 16}, Color{0.f, 1.f, 0.f, 1.f});
    renderer->DrawFilledRect(Rect{0, 16, 16, 16}, Color{0.f, 0.f, 1.f, 0.5f});
    const auto path = dir.Path() / "quarters.png";
    ASSERT_TRUE(Screenshot::Save(*renderer, path).has_value());
    const std::string kept = WritePng("kept.png", Color::White());

    // A reference, so each later InUse call reads the current count.
    const PictureMemory& memory = renderer->Pictures();
    TexturePtr t = cache->LoadDeferred(path.string(), 32, 32);
    TexturePtr other = cache->LoadDeferred(kept, 32, 32);
    // Forces the other picture to decode now, so its bytes are already in the starting count and
    // drawing t adds just its own 32 × 32 × 4 = 4096.
    other->Handle();
    const std::size_t before = memory.InUse();
    const auto first = Drawn(*renderer, *t);
    EXPECT_EQ(memory.InUse(), before + 32 * 32 * 4);

    // Only pictures the caller does not keep go, whoever holds them.
    EXPECT_EQ(cache->ReleaseDeferred([&](const Texture& x) { return &x == other.get(); }), 1u);
    // Returning true from the callback means keep. The other picture is spared and t is unloaded
    // even though this test still holds a handle to it.
    EXPECT_FALSE(t->Loaded());
    EXPECT_TRUE(other->Loaded());
    EXPECT_EQ(memory.InUse(), before);
    EXPECT_EQ(t->Width(), 32);

    // Drawing decodes from the file again, so the PNG must still be on disk; the count climbs back
    // by the same 4096 bytes.
    EXPECT_EQ(Drawn(*renderer, *t), first);
    EXPECT_TRUE(t->Loaded());
    EXPECT_EQ(memory.InUse(), before + 32 * 32 * 4);
    EXPECT_GE(memory.Peak(), memory.InUse());
}

TEST_F(TextureCacheTest, ATextureReleasedWhileStillHeldDrawsNothing) {
    std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    TexturePtr held = *renderer->CreateTextureFromPixels(8, 8, white);
    const std::size_t withIt = renderer->Pictures().InUse();
    held->Release();
    // The second release must change nothing: the count may drop by 8 × 8 × 4 = 256 bytes once,
    // not twice.
    held->Release();
    EXPECT_EQ(held->Handle(), nullptr);
    EXPECT_EQ(renderer->Pictures().InUse(), withIt - 8 * 8 * 4);

    renderer->Clear(Color::Black());
    // Each of these calls takes a different drawing path (plain, turned, nine-slice, triangles),
    // and each has to cope with the null handle itself.
    renderer->DrawTexture(*held, Rect{0, 0, 32, 32});
    renderer->DrawTexture(*held, Rect{0, 0, 8, 8}, Rect{0, 0, 32, 32}, Color::White(), 30.f);
    renderer->DrawTextureNineSlice(*held, {2, 2, 2, 2}, Rect{0, 0, 32, 32});
    const Vertex tri[3] = {{{0, 0}, Color::White(), {0, 0}},
                           {{32, 0}, Color::White(), {1, 0}},
                           {{0, 32}, Color::White(), {0, 1}}};
    // Geometry with no texture at all is filled with its vertex colours, so a released texture
    // must not be passed on as none: that would paint a white triangle.
    renderer->DrawGeometry(held.get(), tri);
    auto s = renderer->ReadPixels();
    ASSERT_TRUE(s);
    const auto* p = static_cast<const std::uint8_t*>((*s)->pixels);
    const auto bytes = static_cast<std::size_t>((*s)->pitch * (*s)->h);
    for (std::size_t i = 0; i < bytes; i += 4) {
        // Alpha is left out of the sum because the black clear is opaque. The assert stops at the
        // first bad pixel instead of reporting up to 1024.
        ASSERT_EQ(p[i] + p[i + 1] + p[i + 2], 0) << "pixel " << i / 4;
    }
}

TEST_F(TextureCacheTest, ADeferredPictureThatFailedKeepsItsPlaceholderThroughARelease) {
    test_support::LogCapture log;
    TexturePtr t = cache->LoadDeferred((dir.Path() / "missing.png").string(), 64, 64);
    EXPECT_TRUE(t->IsPlaceholder());
    // Nothing is marked to be kept, yet the failed picture must hold on to its placeholder. The
    // single error line at the end shows that the missing file is not tried again.
    cache->ReleaseDeferred([](const Texture&) { return false; });
    EXPECT_TRUE(t->IsPlaceholder());
    EXPECT_NE(t->Handle(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
