/*
 * Turns draw calls into SDL calls, or, while a DrawList is set by Record, into commands stored
 * with their clip. An accelerated window draws into a frame texture that Present copies out; a
 * software renderer keeps its own pixels, and many pictures are blended into them by CPU code
 * through SoftwareTarget. clip_ is the clip callers asked for: it is applied to SDL outside
 * recording and put back after steps that disturb SDL's own. Pictures being loaded have their
 * opacity and edge colours settled before upload.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/EdgeBleed.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngHeader.h"
#include "engine/render/WindowRendererChoice.h"

namespace engine {
namespace {

// Copies larger than this many frames are cut to what shows (see CutToTarget).
constexpr float kHugeCopy = 16.f;

// One pixel format everywhere: the software renderer then copies opaque
// pictures with its fast same-format stretch instead of converting per pixel.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f));
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Blend:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
    }
    // Reached only by a value outside the enumerators.
    return SDL_BLENDMODE_BLEND;
}

SDL_FRect ToSdl(Rect r) {
    return {r.x, r.y, r.width, r.height};
}

std::string SdlError(std::string_view what) {
    return fmt::format("{}: {}", what, SDL_GetError());
}

// Reads each pixel as 32 bits, so the surface must have four bytes a pixel and be locked where SDL
// requires it. A format without an alpha mask counts as opaque.
bool AllOpaque(const SDL_Surface& s) {
    const Uint32 amask = s.format->Amask;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if ((row[x] & amask) != amask) {
                return false;
            }
        }
    }
    return true;
}

// The GL renderer's name when it rasterises on the CPU (Mesa's llvmpipe, softpipe,
// swrast), else empty. Such a GL fills a full 1080×1920 frame about ten times slower than
// SDL's software renderer blits one into the window's framebuffer.
std::string SoftwareGlName(SDL_Renderer& renderer) {
    // The name test takes in SDL's OpenGL and OpenGL ES back-ends alike. A current context is
    // needed too, since GL cannot be queried without one.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).find("opengl") == std::string_view::npos ||
        !SDL_GL_GetCurrentContext()) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up through SDL at run time; a missing function is treated like an unknown renderer
    // and gives an empty name.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* raw = getString ? getString(kGlRenderer) : nullptr;
    if (!raw) {
        return {};
    }
    const std::string name(reinterpret_cast<const char*>(raw));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (name.find(cpu) != std::string::npos) {
            return name;
        }
    }
    return {};
}

}  // namespace

// The surface is passed for a headless renderer and is null for a window. software_ must be set
// before SoftwareTarget is asked, which returns null without it.
Renderer::Renderer(UniqueRenderer renderer, UniqueSurface surface)
    : renderer_(std::move(renderer)), surface_(std::move(surface)) {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Where the target has no alpha channel, opaque pictures are created in its own format, so
    // that copying them needs no conversion.
    if (SDL_Surface* target = software_ ? SoftwareTarget() : nullptr;
        target && target->format->format == SDL_PIXELFORMAT_RGB888) {
        opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
    }
}

Renderer::~Renderer() {
    // Textures may outlive us in caches; the SDL renderer frees them with itself,
    // so drop ours first.
    placeholder_.reset();
    alive_.reset();
}

// Tries SDL's window renderer first unless the choice is Software, then falls back to the software
// one whenever r is empty. A GL that rasterises on the CPU is turned down only for Probe; with
// Asked it is kept.
Result<std::unique_ptr<Renderer>> Renderer::CreateForWindow(SDL_Window& window, bool vsync) {
    const WindowRendererChoice choice =
        WindowRendererChoice::Decide([](const char* name) { return std::getenv(name); }, "/dev");
    UniqueRenderer r;
    if (choice.kind != WindowRendererKind::Software) {
        Uint32 flags =
            choice.kind == WindowRendererKind::Asked ? 0u : Uint32{SDL_RENDERER_ACCELERATED};
        // Added to either set of flags; the software fallback below is created without it.
        if (vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        r.reset(SDL_CreateRenderer(&window, -1, flags));
        if (!r) {
            Log::Info("[Renderer] no accelerated renderer ({}), using software", SDL_GetError());
        } else if (const std::string gl = SoftwareGlName(*r);
                   !gl.empty() && choice.kind == WindowRendererKind::Probe) {
            Log::Info("[Renderer] OpenGL rasterises on the CPU ({}), using software", gl);
            // A window can have one SDL renderer at a time, so the rejected one must be gone
            // before the fallback is created.
            r.reset();
        }
    } else {
        Log::Info("[Renderer] {}: software renderer", choice.why);
    }
    if (!r) {
        // The window's own framebuffer: streaming it through a GL texture each frame would
        // cost what we just avoided.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!r) {
        return Fail(SdlError("SDL_CreateRenderer"));
    }
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(r), nullptr));
    SDL_RendererInfo info{};
    // The software renderer needs no frame texture, as it draws into a surface that keeps its
    // pixels. Without support for target textures the renderer draws straight to the window.
    if (!renderer->software_ && SDL_GetRendererInfo(renderer->Handle(), &info) == 0 &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) {
        renderer->UseFrameTexture();
    }
    if (renderer->software_) {
        renderer->KeepDrawingCopies(true);
    }
    return renderer;
}

Result<std::unique_ptr<Renderer>> Renderer::CreateHeadless(int width, int height) {
    // SDL cannot draw into an empty surface, so 0 or a negative size becomes one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
    if (!surface) {
        return Fail(SdlError("SDL_CreateRGBSurfaceWithFormat"));
    }
    // SDL draws into the surface without owning it, so both go into the Renderer together and the
    // surface stays alive for as long as it is drawn into.
    UniqueRenderer r(SDL_CreateSoftwareRenderer(surface.get()));
    if (!r) {
        return Fail(SdlError("SDL_CreateSoftwareRenderer"));
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(r), std::move(surface)));
}

// With the frame texture bound, the size comes from the surface or the window behind it, which is
// how SyncFrameTexture notices a resize. Between BeginTarget and EndTarget it is the size of the
// texture being drawn into. If SDL gives no answer, both stay 0.
void Renderer::OutputSize(int& w, int& h) const {
    w = h = 0;
    // SDL gives the size of the texture drawn into: the frame texture stands for the output.
    if (!frame_ || SDL_GetRenderTarget(renderer_.get()) != frame_.get()) {
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    } else if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer_.get())) {
        SDL_GetWindowSizeInPixels(window, &w, &h);
    }
}

int Renderer::OutputWidth() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return w;
}

int Renderer::OutputHeight() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return h;
}

// The wish is set first because MakeFrameTexture withdraws it on failure.
bool Renderer::UseFrameTexture() {
    frameWanted_ = true;
    return frame_ || MakeFrameTexture();
}

// Unbinds and frees the old texture before asking for the size; with frame_ empty, OutputSize
// reports the real output and not the texture being replaced. The new texture's pixels are
// undefined until a whole frame is drawn.
bool Renderer::MakeFrameTexture() {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    frame_.reset();
    int w = 0, h = 0;
    OutputSize(w, h);
    UniqueTexture t(SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_TARGET,
                                      std::max(w, 1), std::max(h, 1)));
    if (!t || SDL_SetRenderTarget(renderer_.get(), t.get()) != 0) {
        Log::Info("[Renderer] no frame texture ({}): frames drawn whole", SDL_GetError());
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        // Stops SyncFrameTexture from trying again every frame; only another UseFrameTexture call
        // does.
        frameWanted_ = false;
        // Switching the render target changes the clip SDL has in force, so the wanted one is set
        // again, here and on success.
        SetClipRect(clip_);
        return false;
    }
    // Copied to the window as it is: no blending, one texel a pixel.
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    frame_ = std::move(t);
    SetClipRect(clip_);
    return true;
}

// True means the target's old pixels are gone and the next frame must be drawn whole. That
// includes a failed rebuild, after which drawing goes straight to the output.
bool Renderer::SyncFrameTexture(bool lost) {
    if (!frameWanted_) {
        return false;
    }
    // The texture is kept only while its pixels are intact and its size equals the output's, so a
    // resized window gets a new one.
    if (frame_ && !lost) {
        int w = 0, h = 0, fw = 0, fh = 0;
        OutputSize(w, h);
        if (SDL_QueryTexture(frame_.get(), nullptr, nullptr, &fw, &fh) == 0 && fw == w && fh == h) {
            return false;
        }
    }
    MakeFrameTexture();
    return true;
}

void Renderer::Record(DrawList* list) {
    recording_ = list;
    if (list) {
        // Starting a recording is what marks a new frame for the picture caches; replaying the
        // list afterwards does not advance them again.
        tinted_.NextFrame();
        cpuPictures_.NextFrame();
        flatPictures_.NextFrame();
    }
    if (!list) {
        SetClipRect(clip_);  // SDL's clip was left as it was while recording
    }
}

void Renderer::Clear(Color c) {
    if (recording_) {
        // Stored without a clip, because SDL_RenderClear fills the whole target whatever the clip
        // is.
        recording_->AddClear(c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_.get(), ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_.get());
}

// Tries the ways of drawing in a fixed order: small turned pictures on the CPU, then recording,
// then kept copies on a software target, then SDL itself, with large turned pictures on our own
// surface going through clipped triangles. Each way that declines leaves the picture to the next.
void Renderer::DrawTexture(const Texture& texture, Rect src, Rect dst, Color tint,
                           float rotationDeg, bool flipX, bool flipY, BlendMode blend) {
    // An empty source or destination and a fully transparent tint draw nothing in any blend mode.
    // DrawTextureNineSlice relies on this for cells that shrink to nothing.
    if (dst.width <= 0.f || dst.height <= 0.f || src.width <= 0.f || src.height <= 0.f ||
        tint.a <= 0.f) {
        return;
    }
    // SDL turns a picture through two temporary surfaces and its slow tinted blit.
    constexpr float kLargeArea = 512.f * 512.f;
    // Comes before the recording test because DrawTurnedOnCpu records for itself through
    // DrawOnCpu. The limit is 262,144 destination pixels: 500×500 is taken here, 600×600 goes on.
    if (rotationDeg != 0.f && blend == BlendMode::Blend && software_ &&
        dst.width * dst.height < kLargeArea) {
        const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                         static_cast<int>(std::lround(src.width)),
                         static_cast<int>(std::lround(src.height))};
        if (DrawTurnedOnCpu(texture, s, dst, tint, rotationDeg, flipX, flipY)) {
            return;
        }
    }
    if (recording_) {
        // The current clip goes into the command, since clip_ will have changed by the time it is
        // replayed.
        recording_->AddTexture(texture, src, dst, tint, rotationDeg, flipX, flipY, blend, clip_);
        return;
    }
    SDL_Texture* t = texture.Handle();
    if (!t) {
        return;  // released
    }
    // Only for plain copies to the output itself: with a texture bound by BeginTarget there is no
    // surface to blend into, and turned or flipped pictures have other ways below.
    if (keepCopies_ && rotationDeg == 0.f && !flipX && !flipY &&
        SDL_GetRenderTarget(renderer_.get()) == nullptr) {
        const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                         static_cast<int>(std::lround(src.width)),
                         static_cast<int>(std::lround(src.height))};
        // SDL's own blend takes a pixel at a time.
        if (blend == BlendMode::Blend && BlendFlatOnCpu(texture, s, dst, tint)) {
            return;
        }
        // Compared as bytes, so a tint that rounds to white counts as none: 0.999 gives 254.7 and
        // then 255.
        const bool tinted = ToByte(tint.r) != 255 || ToByte(tint.g) != 255 ||
                            ToByte(tint.b) != 255 || ToByte(tint.a) != 255;
        if (const Texture* copy = tinted ? tinted_.Find(*this, texture, s, tint) : nullptr) {
            // The copy holds just the source part, already tinted, so it is drawn from its own
            // origin in white. White skips the lookup above, so this calls itself no more than one
            // level deep.
            DrawTexture(*copy, Rect{0.f, 0.f, static_cast<float>(s.w), static_cast<float>(s.h)},
                        dst, Color::White(), 0.f, false, false, blend);
            return;
        }
    }
    // SDL keeps blend mode and modulation on the texture between draws, so each draw sets all of
    // them again.
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(tint.a));
    // SDL takes whole source texels, so fractions are rounded; the destination keeps its
    // fractions.
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    SDL_FRect d = ToSdl(dst);
    if (rotationDeg == 0.f && !flipX && !flipY) {
        // Only far beyond the frame: a cut copy is sampled from another first pixel, and the
        // two views of a scene must sample alike.
        if (software_) {
            const float w = static_cast<float>(OutputWidth());
            const float h = static_cast<float>(OutputHeight());
            // On a 1024×768 output the limit is 16 × 786,432 = 12,582,912 pixels: a 4096×4096 copy
            // is cut, a 2048×2048 one is not. When no part reaches the target, nothing is drawn.
            if (d.w * d.h > kHugeCopy * w * h && !CutToTarget(s, d, w, h)) {
                return;
            }
        }
        SDL_RenderCopyF(renderer_.get(), t, &s, &d);
        return;
    }
    // Only on our own ARGB surface: onto a window's framebuffer SDL 2.26's textured
    // triangles draw noise.
    if (software_ && surface_ && dst.width * dst.height >= kLargeArea) {
        DrawTurnedSoftware(texture, s, dst, tint, rotationDeg, flipX, flipY);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // With a null centre SDL turns the picture about the middle of d, clockwise in degrees.
    SDL_RenderCopyExF(renderer_.get(), t, &s, &d, rotationDeg, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

bool Renderer::CutToTarget(SDL_Rect& src, SDL_FRect& dst, float width, float height) {
    // SDL's software renderer scales a copy that reaches past the target into a temporary
    // picture of the whole destination first: the lesson's spotlight, drawn many times the
    // screen's size, asked for 2 GB a frame. Only whole texels that reach the target are
    // passed on, so the scale stays exact; what is left past the edge is under a texel.
    const bool scaled = std::lround(dst.w) != src.w || std::lround(dst.h) != src.h;
    // An unscaled copy, or one that lies wholly inside the target, is passed on unchanged.
    if (!scaled || src.w <= 0 || src.h <= 0 ||
        (dst.x >= 0.f && dst.y >= 0.f && dst.x + dst.w <= width && dst.y + dst.h <= height)) {
        return true;
    }
    // Cuts one axis. With 100 texels drawn from -255 over 1000 pixels and a limit of 300, scale is
    // 10 and the visible part is 0 to 300. first becomes 25 and last 56, so 31 texels from 25 on
    // are drawn from -5 over 310 pixels.
    auto cut = [](int& s0, int& sn, float& d0, float& dn, float limit) {
        const float scale = dn / static_cast<float>(sn);
        const float from = std::max(d0, 0.f), to = std::min(d0 + dn, limit);
        if (to <= from) {
            return false;
        }
        // Rounded outwards, down for the first texel and up for the last, so partly visible texels
        // stay whole. The clamps hold float error inside the source.
        const int first = std::clamp(static_cast<int>(std::floor((from - d0) / scale)), 0, sn);
        const int last = std::clamp(static_cast<int>(std::ceil((to - d0) / scale)), first, sn);
        d0 += static_cast<float>(first) * scale;
        dn = static_cast<float>(last - first) * scale;
        s0 += first;
        sn = last - first;
        return sn > 0;
    };
    // The second axis is cut only if the first left something; on false, src and dst may be half
    // changed and must not be used.
    return cut(src.x, src.w, dst.x, dst.w, width) && cut(src.y, src.h, dst.y, dst.h, height);
}

void Renderer::DrawTurnedSoftware(const Texture& texture, const SDL_Rect& src, Rect dst, Color tint,
                                  float rotationDeg, bool flipX, bool flipY) {
    // SDL's software renderer turns a picture by rotating a scaled copy of all of it into
    // a surface of its bounding box, every frame (the start screen's rays: 40 ms). Textured
    // triangles cut to the part that can show cost only the pixels drawn; they sample the
    // nearest texel, which on a large soft picture does not show.
    const float tw = static_cast<float>(texture.Width());
    // SDL_RenderGeometry wants texture coordinates from 0 to 1, so the source rectangle is divided
    // by the texture's size. A flip swaps these coordinates and leaves the corners where they are.
    const float th = static_cast<float>(texture.Height());
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw;
    float v0 = src.y / th, v1 = (src.y + src.h) / th;
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    const Vec2 c = dst.Center();
    const float rad = rotationDeg * 3.14159265358979f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // With y down this turns clockwise, as SDL does: at 90 degrees the point one to the right of
    // the centre moves to one below it.
    auto corner = [&](float x, float y, float u, float v) {
        const float dx = x - c.x, dy = y - c.y;
        return ClipVertex{{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs}, {u, v}};
    };
    const float x1 = dst.x + dst.width, y1 = dst.y + dst.height;
    // Kept as a member so that its memory is reused from draw to draw.
    std::vector<ClipVertex>& poly = clipPoly_;
    poly = {corner(dst.x, dst.y, u0, v0), corner(x1, dst.y, u1, v0), corner(x1, y1, u1, v1),
            corner(dst.x, y1, u0, v1)};
    const Rect visible = clip_.value_or(
        Rect{0.f, 0.f, static_cast<float>(OutputWidth()), static_cast<float>(OutputHeight())});
    ClipPolygon(poly, clipScratch_, visible);
    // Fewer than three corners left means that no part of the picture lies in the visible
    // rectangle.
    if (poly.size() < 3) {
        return;
    }
    // The tint travels in the vertices; the texture's own modulation would apply it twice.
    SDL_SetTextureColorMod(texture.Handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.Handle(), 255);
    const SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    scratch_.clear();
    // The clipped shape is convex, so a fan from its first corner fills it: six corners give four
    // triangles, or twelve vertices. A rectangle cut by four edges has at most eight corners.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        for (const ClipVertex* v : {&poly[0], &poly[i], &poly[i + 1]}) {
            scratch_.push_back(
                SDL_Vertex{{v->position.x, v->position.y}, colour, {v->uv.x, v->uv.y}});
        }
    }
    SDL_RenderGeometry(renderer_.get(), texture.Handle(), scratch_.data(),
                       static_cast<int>(scratch_.size()), nullptr, 0);
}

// Returns false before anything is drawn or recorded, so the caller can go on with another method.
// On true the picture has been handed to DrawOnCpu.
bool Renderer::DrawTurnedOnCpu(const Texture& texture, const SDL_Rect& src, Rect dst, Color tint,
                               float rotationDeg, bool flipX, bool flipY) {
    SDL_Surface* target = SoftwareTarget();
    if (!target) {
        return false;
    }
    // Whole pixels, as SDL's software renderer places a turned copy.
    dst = {static_cast<float>(static_cast<int>(dst.x)), static_cast<float>(static_cast<int>(dst.y)),
           static_cast<float>(static_cast<int>(dst.width)),
           static_cast<float>(static_cast<int>(dst.height))};
    // Asked for at the size of the source, since BlendTurned does the scaling along with the turn.
    // BlendFlatOnCpu asks for the destination size instead.
    std::shared_ptr<const CpuPicture> picture =
        cpuPictures_.Get(*this, texture, src, tint, *target->format, {src.w, src.h});
    if (!picture) {
        return false;
    }
    // A function object cannot be compared, so this number stands for what it draws. Everything
    // that affects the pixels has to be mixed in: texture, source, destination, angle, tint and
    // flips. A new parameter of the drawing must be added here as well.
    std::uint64_t key = 0xcbf29ce484222325ull;
    auto mix = [&key](std::uint64_t v) { key = (key ^ v) * 0x100000001b3ull; };
    mix(texture.Id());
    for (int v : {src.x, src.y, src.w, src.h}) {
        mix(static_cast<std::uint32_t>(v));
    }
    for (float v :
         {dst.x, dst.y, dst.width, dst.height, rotationDeg, tint.r, tint.g, tint.b, tint.a}) {
        // Mixed by bit pattern, so that even the smallest change of a float takes part.
        mix(std::bit_cast<std::uint32_t>(v));
    }
    mix((flipX ? 1u : 0u) | (flipY ? 2u : 0u));
    // The bounds are those of the turned picture, which reaches beyond dst: a square turned by 45
    // degrees is about 1.41 times as wide.
    const SDL_Rect b = CpuPicture::Bounds(dst, rotationDeg);
    // The function may run later, at replay, so it captures everything by value. Holding the
    // shared pointer keeps the picture alive until then even if the cache lets it go.
    DrawOnCpu({static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
               static_cast<float>(b.h)},
              key,
              [picture, dst, rotationDeg, flipX, flipY, alpha = tint.a](SDL_Surface& frame,
                                                                        SDL_Rect clip) {
                  picture->BlendTurned(frame, clip, dst, rotationDeg, flipX, flipY, alpha);
              });
    return true;
}

// Switching off empties the two caches used by plain copies. cpuPictures_ is left alone because
// turned pictures are drawn on the CPU whatever this setting is.
void Renderer::KeepDrawingCopies(bool on) {
    keepCopies_ = on;
    if (!on) {
        tinted_.Clear();
        flatPictures_.Clear();
    }
}

// Gives the part of the target that may be written, or false when the clip leaves none of it. out
// is meaningful only on true.
bool Renderer::PixelClip(const SDL_Surface& target, SDL_Rect& out) const {
    out = {0, 0, target.w, target.h};
    if (!clip_) {
        return true;
    }
    // Whole pixels, as SetClipRect gives SDL.
    const int x0 = static_cast<int>(std::lround(clip_->x));
    const int y0 = static_cast<int>(std::lround(clip_->y));
    // The edges are rounded, not the size: x = 0.4 with width 10.2 ends at 10.6, so the clip runs
    // from 0 to 11. Neighbouring clips that share an edge therefore meet without a gap.
    const SDL_Rect c{x0, y0, static_cast<int>(std::lround(clip_->x + clip_->width)) - x0,
                     static_cast<int>(std::lround(clip_->y + clip_->height)) - y0};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&out, &c, &cut)) {
        return false;
    }
    out = cut;
    return true;
}

bool Renderer::BlendFlatOnCpu(const Texture& texture, const SDL_Rect& src, Rect dst, Color tint) {
    // Placed and sized as SDL places a copy (whole pixels, truncated); a scaled one is kept
    // scaled, as SDL would scale it before blending.
    const SDL_Point size{static_cast<int>(dst.width), static_cast<int>(dst.height)};
    // A destination under one pixel in either direction truncates to 0 and is left to SDL.
    SDL_Surface* target = size.x > 0 && size.y > 0 ? SoftwareTarget() : nullptr;
    if (!target) {
        return false;
    }
    std::shared_ptr<const CpuPicture> picture =
        flatPictures_.Get(*this, texture, src, tint, *target->format, size);
    if (!picture) {
        return false;
    }
    SDL_Rect clip{};
    // Blends at once, without a recording check, because DrawTexture gets here only when it is not
    // recording. A picture clipped away entirely still counts as drawn, so SDL is not asked to
    // draw it again.
    if (PixelClip(*target, clip)) {
        picture->BlendAt(*target, clip, static_cast<int>(dst.x), static_cast<int>(dst.y), tint.a);
    }
    return true;
}

void Renderer::ClipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch,
                           Rect r) {
    // Sutherland–Hodgman against the four edges; texture coordinates follow linearly,
    // which is exact for a picture mapped by one affine transform.
    auto against = [&](auto inside, auto cut) {
        // One pass per edge of the rectangle: corners inside are kept in order, and a new one is
        // added wherever a side of the polygon crosses the edge. An empty polygon stays empty.
        scratch.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % poly.size()];
            const bool ina = inside(a.position), inb = inside(b.position);
            if (ina) {
                scratch.push_back(a);
            }
            if (ina != inb) {
                // The two ends lie on different sides of the edge, so their coordinates differ and
                // the division is sound. From x = -10 to x = 30 with the edge at 0, t is 10 / 40 =
                // 0.25, and a texture coordinate going from 0 to 1 is cut at 0.25.
                const float t = cut(a.position, b.position);
                scratch.push_back(
                    {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
            }
        }
        // The result becomes the input for the next edge, and the old storage becomes the new
        // scratch.
        poly.swap(scratch);
    };
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    against([&](Vec2 p) { return p.x >= x0; },
            [&](Vec2 a, Vec2 b) { return (x0 - a.x) / (b.x - a.x); });
    against([&](Vec2 p) { return p.x <= x1; },
            [&](Vec2 a, Vec2 b) { return (x1 - a.x) / (b.x - a.x); });
    against([&](Vec2 p) { return p.y >= y0; },
            [&](Vec2 a, Vec2 b) { return (y0 - a.y) / (b.y - a.y); });
    against([&](Vec2 p) { return p.y <= y1; },
            [&](Vec2 a, Vec2 b) { return (y1 - a.y) / (b.y - a.y); });
}

void Renderer::DrawTexture(const Texture& texture, Rect dst, Color tint, BlendMode blend) {
    DrawTexture(
        texture,
        Rect{0.f, 0.f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())},
        dst, tint, 0.f, false, false, blend);
}

// Cuts source and destination at two lines each way and draws the nine cells: corners at border
// size, sides stretched along one axis and the middle along both.
void Renderer::DrawTextureNineSlice(const Texture& texture, NineSliceBorders b, Rect dst,
                                    Color tint, float borderScale) {
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    // Borders never exceed the texture or the destination (a small button keeps its corners).
    float l = b.left * borderScale, r = b.right * borderScale;
    float t = b.top * borderScale, bo = b.bottom * borderScale;
    // Both borders shrink by the same factor when they do not fit: 20 + 20 in a destination 30
    // wide gives k = 0.75 and 15 each, which leaves a middle column of no width.
    if (l + r > dst.width && l + r > 0.f) {
        const float k = dst.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > dst.height && t + bo > 0.f) {
        const float k = dst.height / (t + bo);
        t *= k;
        bo *= k;
    }
    // The source is cut at the borders as given; borderScale and the shrinking affect the
    // destination only.
    const float sx[4] = {0.f, b.left, tw - b.right, tw};
    const float sy[4] = {0.f, b.top, th - b.bottom, th};
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.width - r, dst.x + dst.width};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.height - bo, dst.y + dst.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            DrawTexture(texture,
                        Rect{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                        Rect{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, tint);
        }
    }
}

void Renderer::DrawFilledRect(Rect dst, Color c, BlendMode blend) {
    if (dst.width <= 0.f || dst.height <= 0.f) {
        return;
    }
    if (recording_) {
        recording_->AddFilledRect(dst, c, blend, clip_);
        return;
    }
    // This mode belongs to the renderer and stays set after the call, so code that depends on it
    // must set its own.
    SDL_SetRenderDrawBlendMode(renderer_.get(), ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_.get(), ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    const SDL_FRect d = ToSdl(dst);
    SDL_RenderFillRectF(renderer_.get(), &d);
}

// Colours come from the vertices. With indices, each three of them make a triangle; without, the
// vertices are taken three at a time in order.
void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    if (recording_) {
        recording_->AddGeometry(texture, vertices, indices, clip_);
        return;
    }
    // scratch_ is shared with DrawTurnedSoftware and is rewritten by each draw that uses it.
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] =
            SDL_Vertex{{v.position.x, v.position.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = texture ? texture->Handle() : nullptr;
    if (texture && !t) {
        return;  // released: untextured triangles would show as flat colour
    }
    if (t) {
        // A DrawTexture call may have left its tint on this texture, which would multiply with the
        // vertex colours.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        // Untextured triangles take the draw blend mode: never the one a fill left behind.
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_.get(), t, scratch_.data(), static_cast<int>(scratch_.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::SetClipRect(std::optional<Rect> clip) {
    // Remembered even while recording: the Add calls store it with their commands, and
    // Record(nullptr) hands it to SDL at the end.
    clip_ = clip;
    if (recording_) {
        return;  // kept with each recorded command
    }
    if (!clip) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    // Whole pixels, never negative in size.
    const int x0 = static_cast<int>(std::lround(clip->x));
    const int y0 = static_cast<int>(std::lround(clip->y));
    const int x1 = static_cast<int>(std::lround(clip->x + clip->width));
    const int y1 = static_cast<int>(std::lround(clip->y + clip->height));
    // Built from rounded edges in the same way as PixelClip, so CPU drawing and SDL's drawing stop
    // at the same pixel.
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

void Renderer::Present() {
    if (!frame_) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // The frame texture has to be unbound before it can be copied to the window, and the clip
    // lifted, or only a part of it would arrive.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    // Bound again at once, so that later draws land in the texture and find the previous frame
    // there. If that fails, drawing goes to the output and no new texture is tried.
    if (SDL_SetRenderTarget(renderer_.get(), frame_.get()) != 0) {
        Log::Info("[Renderer] frame texture lost ({}): frames drawn whole", SDL_GetError());
        frame_.reset();
        frameWanted_ = false;
        SDL_SetRenderTarget(renderer_.get(), nullptr);
    }
    SetClipRect(clip_);
}

void Renderer::Present(std::span<const PixelRect> areas) {
    SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_.get());
    // Partial presenting needs a software renderer on a real window with no frame texture between
    // them. In all other cases, and with no areas given, the whole frame is presented.
    if (!software_ || frame_ || !window || areas.empty()) {
        Present();
        return;
    }
    // The software renderer draws straight into the window's framebuffer; only the parts
    // redrawn need to reach the display.
    presentRects_.clear();
    for (const PixelRect& a : areas) {
        presentRects_.push_back({a.x, a.y, a.width, a.height});
    }
    // SDL may still hold draw commands in its queue; they have to reach the surface before its
    // rectangles are shown. If either step fails, the whole frame is presented instead.
    if (SDL_RenderFlush(renderer_.get()) != 0 ||
        SDL_UpdateWindowSurfaceRects(window, presentRects_.data(),
                                     static_cast<int>(presentRects_.size())) != 0) {
        Present();
    }
}

UniqueTexture Renderer::CreateArgbTexture(int width, int height) {
    return UniqueTexture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height));
}

// Offers a texture's own memory to decode into, which saves the later upload. An empty result
// means that this is no software renderer, the size is not positive or SDL refused, and the caller
// has to create its texture in another way.
LockedTexture Renderer::LockNewArgbTexture(int width, int height) {
    if (!software_ || width <= 0 || height <= 0) {
        return {};
    }
    UniqueTexture texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, width, height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0 || !pixels) {
        return {};
    }
    // The target carries the pitch SDL reported, which can be larger than width × 4.
    return LockedTexture(std::move(texture), {pixels, pitch, width, height}, pictures_);
}

Result<TexturePtr> Renderer::AdoptLockedTexture(LockedTexture locked, bool opaque, bool edgesBled) {
    if (!locked) {
        return Fail("no locked texture");
    }
    // Read before Release, since the width and height are still needed once the texture has been
    // taken out.
    const PixelTarget target = locked.Target();
    // Bleeding works in the locked memory itself, through a surface that borrows it, so it has to
    // happen before the texture is released for drawing. Opaque pictures have no transparent
    // pixels to recolour.
    if (!opaque && !edgesBled) {
        UniqueSurface view(SDL_CreateRGBSurfaceWithFormatFrom(target.pixels, target.width,
                                                              target.height, 32, target.pitch,
                                                              SDL_PIXELFORMAT_ARGB8888));
        if (!view) {
            return Fail(SdlError("SDL_CreateRGBSurfaceWithFormatFrom"));
        }
        BleedEdges(*view);
    }
    UniqueTexture texture = locked.Release();
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return Counted(std::make_shared<Texture>(std::move(texture), target.width, target.height,
                                             opaque, false, AliveToken()));
}

TexturePtr Renderer::Counted(TexturePtr texture) const {
    texture->CountIn(pictures_);
    return texture;
}

// Finds the surface that CPU drawing may write to, or null when SDL has to do the work. It is
// asked anew for each draw, because the window's surface can be replaced on a resize.
SDL_Surface* Renderer::SoftwareTarget() {
    if (!software_ || SDL_GetRenderTarget(renderer_.get()) != nullptr) {
        return nullptr;
    }
    SDL_Surface* s = surface_.get();
    if (!s) {
        // SDL's software renderer on a window draws into the window's own surface.
        SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
        s = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    // The blending code writes to memory directly, so a surface that needs locking, has another
    // pixel size or does not match the output is refused.
    if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 || s->w != OutputWidth() ||
        s->h != OutputHeight()) {
        return nullptr;
    }
    const SDL_PixelFormat& f = *s->format;
    // Each colour channel must be a full eight bits and start on a byte boundary; ten-bit
    // channels, for example, are turned down.
    if (f.Rloss != 0 || f.Gloss != 0 || f.Bloss != 0 || f.Rshift % 8 != 0 || f.Gshift % 8 != 0 ||
        f.Bshift % 8 != 0) {
        return nullptr;
    }
    // Draws SDL has queued but not carried out would otherwise land on top of the CPU's pixels,
    // out of order. While recording, no pixels are written yet and the flush is not needed.
    if (!recording_ && SDL_RenderFlush(renderer_.get()) != 0) {
        return nullptr;
    }
    return s;
}

void Renderer::DrawOnCpu(Rect bounds, std::uint64_t key, CpuDraw draw) {
    if (recording_) {
        recording_->AddCpu(bounds, key, std::move(draw), clip_);
        return;
    }
    // At replay the target is looked up again; if it can no longer be written to directly, this
    // drawing is left out.
    SDL_Surface* target = SoftwareTarget();
    if (!target || !draw) {
        return;
    }
    SDL_Rect clip{};
    if (PixelClip(*target, clip)) {
        draw(*target, clip);
    }
}

// The new texture's pixels are undefined until BeginTarget clears them. Null means a size that is
// not positive or a renderer that cannot make such a texture.
TexturePtr Renderer::CreateTargetTexture(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    UniqueTexture t(
        SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!t) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return Counted(
        std::make_shared<Texture>(std::move(t), width, height, false, false, AliveToken()));
}

// Sends the following draws into the texture until EndTarget. Pairs must not be nested, because
// suspended_ has room for one recording only. On false nothing has changed and EndTarget is not
// needed.
bool Renderer::BeginTarget(const Texture& target) {
    if (SDL_SetRenderTarget(renderer_.get(), target.Handle()) != 0) {
        return false;
    }
    // Drawn now, into the texture, even in the middle of recording a frame.
    suspended_ = std::exchange(recording_, nullptr);
    // Only SDL's clip is lifted; clip_ keeps the frame's value for EndTarget to restore, unless
    // SetClipRect is called in between.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    // Cleared to full transparency, so what is not drawn stays see-through when the texture is
    // used later.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::EndTarget() {
    // Back to the frame texture, or to the output itself when there is none and the pointer is
    // null.
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    recording_ = std::exchange(suspended_, nullptr);
    // If a recording resumes, the clip travels with its commands and SDL's own is put right when
    // the recording ends.
    if (!recording_) {
        SetClipRect(clip_);
    }
}

Result<TexturePtr> Renderer::CreateTextureFromArgb(SDL_Surface& surface, bool opaque,
                                                   bool edgesBled) {
    // XRGB8888 takes ARGB8888's bytes as they are, the alpha byte unread.
    UniqueTexture texture(SDL_CreateTexture(renderer_.get(), opaque ? opaqueFormat_ : kFormat,
                                            SDL_TEXTUREACCESS_STATIC, surface.w, surface.h));
    // A texture that could not be created arrives there as null and takes the converting path.
    return FillArgbTexture(std::move(texture), surface, opaque, edgesBled);
}

// Fills a texture made beforehand. If it is missing, differs in size or the surface is not
// ARGB8888, it is dropped and CreateTextureFromSurface builds another, finding out the opacity for
// itself.
Result<TexturePtr> Renderer::FillArgbTexture(UniqueTexture texture, SDL_Surface& surface,
                                             bool opaque, bool edgesBled) {
    int w = 0, h = 0;
    if (!texture || surface.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h) != 0 || w != surface.w ||
        h != surface.h) {
        return CreateTextureFromSurface(surface);
    }
    // Linear filtering blends transparent pixels' colours in: they must carry the
    // edge's colour, not black, or every cut-out gets a dark fringe.
    if (!opaque && !edgesBled) {
        // Changes the caller's surface in place, unlike CreateTextureFromSurface, which works on a
        // copy.
        BleedEdges(surface);
    }
    if (SDL_UpdateTexture(texture.get(), nullptr, surface.pixels, surface.pitch) != 0) {
        return CreateTextureFromSurface(surface);
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return Counted(std::make_shared<Texture>(std::move(texture), surface.w, surface.h, opaque,
                                             false, AliveToken()));
}

// Accepts any surface format. Palette and colour-key surfaces lack an alpha mask yet can have
// transparent pixels, so they are converted and scanned like pictures with alpha.
Result<TexturePtr> Renderer::CreateTextureFromSurface(SDL_Surface& surface, ScaleMode scale) {
    // A picture with no alpha channel (RGB PNG backgrounds) is opaque without a scan.
    const bool noAlpha = surface.format->Amask == 0 &&
                         !SDL_ISPIXELFORMAT_INDEXED(surface.format->format) &&
                         !SDL_HasColorKey(&surface);
    UniqueSurface converted;
    SDL_Surface* pixels = &surface;
    // A picture with transparency is bled on a copy of its own.
    const bool bleed = !noAlpha && scale == ScaleMode::Linear;
    // A surface already in the right format is still copied when it may be bled, so the caller's
    // pixels stay as they were. Otherwise it is uploaded directly.
    if (surface.format->format != kFormat || bleed) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, kFormat, 0));
        if (!converted) {
            return Fail(SdlError("SDL_ConvertSurfaceFormat"));
        }
        pixels = converted.get();
    }
    UniqueTexture t(SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STATIC, pixels->w,
                                      pixels->h));
    if (!t) {
        return Fail(SdlError("SDL_CreateTexture"));
    }
    if (SDL_MUSTLOCK(pixels)) {
        SDL_LockSurface(pixels);
    }
    // Bleeding recolours only fully transparent pixels, so opacity is known first.
    const bool opaque = noAlpha || AllOpaque(*pixels);
    // Recolouring is of use only where filtering mixes neighbouring texels, so nearest scaling
    // goes without it.
    if (bleed && !opaque) {
        BleedEdges(*pixels);
    }
    // The result is kept and tested after the unlock, so that a failure does not leave the surface
    // locked.
    const int updated = SDL_UpdateTexture(t.get(), nullptr, pixels->pixels, pixels->pitch);
    if (SDL_MUSTLOCK(pixels)) {
        SDL_UnlockSurface(pixels);
    }
    if (updated != 0) {
        return Fail(SdlError("SDL_UpdateTexture"));
    }
    SDL_SetTextureScaleMode(
        t.get(), scale == ScaleMode::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return Counted(
        std::make_shared<Texture>(std::move(t), pixels->w, pixels->h, opaque, false, alive_));
}

Result<TexturePtr> Renderer::CreateTextureFromPixels(int width, int height,
                                                     std::span<const std::uint8_t> rgba, int pitch,
                                                     ScaleMode scale) {
    if (width <= 0 || height <= 0) {
        return Fail("texture size must be positive");
    }
    // A pitch of 0 means rows that follow each other without padding.
    if (pitch == 0) {
        pitch = width * 4;
    }
    // The last row needs no padding: 10 pixels wide, 3 high and a pitch of 64 take 64 × 2 + 40 =
    // 168 bytes, not 192. The product is formed in size_t, since it could overflow an int.
    if (pitch < width * 4 ||
        rgba.size() < static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height - 1) +
                          static_cast<std::size_t>(width) * 4u) {
        return Fail("pixel buffer smaller than its size");
    }
    // The surface only borrows the bytes for the conversion.
    UniqueSurface s(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        return Fail(SdlError("SDL_CreateRGBSurfaceWithFormatFrom"));
    }
    // RGBA32 is not the texture format on any byte order, so a converted copy is always made there
    // and the caller's const bytes are only read.
    return CreateTextureFromSurface(*s, scale);
}

Result<TexturePtr> Renderer::LoadTexture(const std::string& path, ScaleMode scale,
                                         EdgeBleeding edges) {
    // One read of the file; the header's declared size is checked before decoding.
    auto bytes = Resources::ReadFile(path, 64u << 20);
    // Reading is limited to 64 MiB, passed to ReadFile above. The path is added to errors here,
    // because LoadTextureFromMemory does not know it.
    if (!bytes) {
        return Fail(fmt::format("cannot load picture {}: {}", path, bytes.error().message));
    }
    auto loaded = LoadTextureFromMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), scale,
        edges);
    if (!loaded) {
        return Fail(fmt::format("cannot load picture {}: {}", path, loaded.error().message));
    }
    return loaded;
}

Result<TexturePtr> Renderer::LoadTextureFromMemory(std::span<const std::uint8_t> bytes,
                                                   ScaleMode scale, EdgeBleeding edges) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return Fail("empty or oversized picture data");
    }
    // Stops a PNG with an oversized or cut header before memory is taken for its pixels. Bytes
    // that are no PNG pass this test and fail in the decoder.
    if (auto ok = CheckPngHeader(bytes); !ok) {
        return Fail(ok.error().message);
    }
    // A PNG decodes straight to the texture format with its opacity known: no converted
    // copy and no second scan.
    if (PngDecoder::Init()) {
        // Decoded with the default options, so the PNG's own checksums are verified and no
        // bleeding is done yet.
        if (DecodedImage png = PngDecoder::Decode(bytes); png.surface) {
            if (scale == ScaleMode::Linear) {
                // EdgeBleeding::InFile is passed on as already bled; with other values the edges
                // are treated before upload unless the picture is opaque.
                return CreateTextureFromArgb(*png.surface, png.opaque,
                                             edges == EdgeBleeding::InFile);
            }
            // This way takes the scale mode along and skips bleeding for nearest scaling.
            return CreateTextureFromSurface(*png.surface, scale);
        }
    }
    return Fail("cannot decode picture");
}

TexturePtr Renderer::Placeholder() {
    // Made on first use and then shared by all callers. A failed attempt is not remembered, so the
    // next call tries again.
    if (placeholder_) {
        return placeholder_;
    }
    // Large enough to be seen where a picture is missing (pictures are often drawn
    // at one unit per pixel).
    constexpr int kSize = 128;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // ARGB8888 in memory order on little-endian: B, G, R, A.
        px[i] = 255;
        // Full blue and red with no green make an opaque magenta.
        px[i + 1] = 0;
        px[i + 2] = 255;
        px[i + 3] = 255;
    }
    UniqueTexture t(
        SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STATIC, kSize, kSize));
    if (!t || SDL_UpdateTexture(t.get(), nullptr, px.data(), kSize * 4) != 0) {
        // Without even this texture nothing can be drawn; callers skip a null texture.
        Log::Error("[Renderer] placeholder texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    placeholder_ =
        Counted(std::make_shared<Texture>(std::move(t), kSize, kSize, true, true, alive_));
    return placeholder_;
}

// Gives a copy in RGBA byte order that the caller owns. RenderSystem asks for it before
// presenting, while the pixels are still defined.
Result<UniqueSurface> Renderer::ReadPixels() {
    // What SDL reads: the texture drawn into (the frame texture) or the output.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    // A headless renderer without a frame texture draws into surface_, so converting that replaces
    // the read through SDL.
    if (surface_ && !frame_) {
        UniqueSurface copy(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!copy) {
            return Fail(SdlError("SDL_ConvertSurfaceFormat"));
        }
        return copy;
    }
    UniqueSurface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) {
        return Fail(SdlError("SDL_CreateRGBSurfaceWithFormat"));
    }
    // The clip rectangle limits reads on some back-ends.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                                  out->pitch);
    // Restored before the result is looked at, so a failed read does not leave clipping switched
    // off.
    SetClipRect(clip_);
    if (rc != 0) {
        return Fail(SdlError("SDL_RenderReadPixels"));
    }
    return out;
}

}  // namespace engine
