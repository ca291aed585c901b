#pragma once
// Low-level drawing over one SDL_Renderer: a window with vsync, or a software
// renderer on a plain surface for headless runs (same pixels, no display).
// All rectangles here are in WINDOW pixels with the origin at the top-left, as
// SDL has them; cameras and the UI convert from their own spaces.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/CpuPictures.h"
#include "engine/render/LockedTexture.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"
#include "engine/render/TintedCopies.h"

namespace engine {

class DrawList;
struct PixelRect;

// Nine-slice borders in texture pixels.
struct NineSliceBorders {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

// One vertex of DrawGeometry: window pixels, colour, texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

enum class ScaleMode { Nearest, Linear };
// Who bleeds a transparent picture's edges (its see-through pixels take their neighbours'
// colour, so linear filtering draws no dark fringe): the load, or the file already did.
enum class EdgeBleeding { AtLoad, InFile };

class Renderer {
public:
    // On an existing window (the window keeps owning itself).
    static Result<std::unique_ptr<Renderer>> CreateForWindow(SDL_Window& window, bool vsync);
    // Software renderer on a surface of the given size; needs no display.
    static Result<std::unique_ptr<Renderer>> CreateHeadless(int width, int height);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Handle() const { return renderer_.get(); }
    bool Headless() const { return surface_ != nullptr; }
    int OutputWidth() const;
    int OutputHeight() const;

    // --- drawing
    void Clear(Color color);
    void DrawTexture(const Texture& texture, Rect src, Rect dst, Color tint = Color::White(),
                     float rotationDeg = 0.f, bool flipX = false, bool flipY = false,
                     BlendMode blend = BlendMode::Blend);
    // Whole texture into dst.
    void DrawTexture(const Texture& texture, Rect dst, Color tint = Color::White(),
                     BlendMode blend = BlendMode::Blend);
    // Corners unscaled (times borderScale), edges stretched one way, centre both.
    void DrawTextureNineSlice(const Texture& texture, NineSliceBorders borders, Rect dst,
                              Color tint = Color::White(), float borderScale = 1.f);
    void DrawFilledRect(Rect dst, Color color, BlendMode blend = BlendMode::Blend);
    // Triangles; `indices` may be empty (then vertices are taken three by three).
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices = {});
    // Restricts drawing to a rectangle; nullopt draws everywhere again.
    void SetClipRect(std::optional<Rect> clip);
    std::optional<Rect> ClipRect() const { return clip_; }
    // With a frame texture (below) the whole texture is copied to the window first.
    void Present();
    // Shows only these parts of the frame where the target allows it (a window's own
    // framebuffer); elsewhere the whole frame.
    void Present(std::span<const PixelRect> areas);

    // While a list is set, drawing calls (and clip changes) are kept in it instead of drawn;
    // DrawList::Replay draws them later. Null: draw again.
    void Record(DrawList* list);
    bool Recording() const { return recording_ != nullptr; }
    // The target keeps its pixels from one frame to the next (our surface, a window's
    // framebuffer drawn by the software renderer, or the frame texture), so a frame may redraw
    // only what changed.
    bool RetainsFrame() const { return frame_ || (software_ && !frameWanted_); }

    // A GPU's back buffer holds nothing defined after a present, so there the frame is drawn
    // into a texture that keeps it (the frame texture) and copied whole to the window at each
    // present. Windows with an accelerated renderer that can draw into textures get one at
    // creation; a software renderer takes one only when asked (tests: the GPU's path on the
    // CPU). False, with whole frames from then on, when the renderer cannot.
    bool UseFrameTexture();
    bool HasFrameTexture() const { return frame_ != nullptr; }
    // Before drawing a frame: makes the frame texture match the output again (after a resize,
    // or when `lost`: the device dropped render targets). True when the pixels it held are
    // gone, so the frame must be drawn whole.
    bool SyncFrameTexture(bool lost = false);

    // --- textures
    Result<TexturePtr> CreateTextureFromSurface(SDL_Surface& surface,
                                                ScaleMode scale = ScaleMode::Linear);
    // An ARGB8888 surface whose opacity is known (PngDecoder's output): one copy, no
    // scan; a transparent one has its edge colours bled into it first, as above, unless
    // the decoder already did (`edgesBled`).
    Result<TexturePtr> CreateTextureFromArgb(SDL_Surface& surface, bool opaque,
                                             bool edgesBled = false);
    // The same in two steps: an ARGB8888 texture made ahead, while its picture still
    // decodes (its memory is set up off the picture's way), then the pixels copied in. A
    // texture of another size than the surface is not used.
    UniqueTexture CreateArgbTexture(int width, int height);
    Result<TexturePtr> FillArgbTexture(UniqueTexture texture, SDL_Surface& surface, bool opaque,
                                       bool edgesBled = false);
    // Without the surface: a new ARGB8888 texture locked for its picture to be decoded
    // straight into it (any thread), then unlocked and handed over. Only where a locked
    // texture's memory is the texture itself (the software renderer); elsewhere none.
    LockedTexture LockNewArgbTexture(int width, int height);
    Result<TexturePtr> AdoptLockedTexture(LockedTexture locked, bool opaque, bool edgesBled);
    // Tightly packed or `pitch`-strided RGBA8 (byte order R, G, B, A).
    Result<TexturePtr> CreateTextureFromPixels(int width, int height,
                                               std::span<const std::uint8_t> rgba, int pitch = 0,
                                               ScaleMode scale = ScaleMode::Linear);
    // `edges`: InFile when the picture's transparent pixels already carry their edge's
    // colour (UI art from the content build), so the load does not bleed them again.
    Result<TexturePtr> LoadTexture(const std::string& path, ScaleMode scale = ScaleMode::Linear,
                                   EdgeBleeding edges = EdgeBleeding::AtLoad);
    Result<TexturePtr> LoadTextureFromMemory(std::span<const std::uint8_t> bytes,
                                             ScaleMode scale = ScaleMode::Linear,
                                             EdgeBleeding edges = EdgeBleeding::AtLoad);
    // A magenta 128×128 texture standing in for one that failed to load.
    TexturePtr Placeholder();

    // SDL's software renderer (headless, or a window whose GL rasterises on the CPU).
    bool Software() const { return software_; }
    // The pixels being drawn, for drawing on the CPU straight into the frame: where SDL's
    // software renderer draws into a surface we can reach (headless, or the window's
    // framebuffer), no target texture is set and the pixels are 32-bit with 8 bits a
    // channel, it first does the drawing queued so far and returns that surface, in window
    // pixels. Null elsewhere (a GPU, or a frame kept in a texture), where callers draw through the
    // calls above. Valid until the next call on this renderer.
    SDL_Surface* SoftwareTarget();
    // Drawing by hand into SoftwareTarget(): `draw` gets the target and the clip in whole
    // pixels (already cut to the target). `bounds` (window pixels) holds every pixel it may
    // touch and `key` sums up all it depends on: equal keys and bounds draw equal pixels.
    // Recorded like the calls above; nothing happens where there is no software target.
    using CpuDraw = std::function<void(SDL_Surface& target, SDL_Rect clip)>;
    void DrawOnCpu(Rect bounds, std::uint64_t key, CpuDraw draw);

    // --- drawing into a texture (a cache of something costly to draw each frame)
    // A transparent w×h texture that can be drawn into; null when the renderer cannot.
    TexturePtr CreateTargetTexture(int width, int height);
    // Draws into `target` (window pixels become its pixels, cleared to transparent first)
    // until EndTarget, at once even while a frame is recorded; the clip is lifted meanwhile
    // and restored after.
    bool BeginTarget(const Texture& target);
    void EndTarget();

    // Copies of pictures drawn frame after frame, for a window, where frames are drawn
    // against the clock (off headless, where they would only cost memory): a blended one
    // blended by hand from a premultiplied copy, scaled to where it is drawn
    // (CpuPicture::BlendAt), where there is a software target; one copied (not blended)
    // with a tint drawn from a copy with the tint in its pixels (TintedCopies).
    void KeepDrawingCopies(bool on);
    const TintedCopies& Tinted() const { return tinted_; }
    const CpuPictures& FlatPictures() const { return flatPictures_; }

    // The pixels of every texture made here that is still alive (locked ones too), and
    // their peak.
    const PictureMemory& Pictures() const { return *pictures_; }

    // Expires when this renderer is destroyed (textures check it before freeing).
    std::weak_ptr<const void> AliveToken() const { return alive_; }

    // --- read back: the current frame as an RGBA32 surface.
    Result<UniqueSurface> ReadPixels();

    struct ClipVertex {
        Vec2 position;
        Vec2 uv;
    };
    // Cuts a convex polygon to a rectangle (window pixels), texture coordinates along.
    static void ClipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch,
                            Rect r);

private:
    Renderer(UniqueRenderer renderer, UniqueSurface surface);
    TexturePtr Counted(TexturePtr texture) const;
    // Cuts a scaled copy to the texels that reach a target of `width`×`height`; false when
    // none do.
    static bool CutToTarget(SDL_Rect& src, SDL_FRect& dst, float width, float height);
    void DrawTurnedSoftware(const Texture& texture, const SDL_Rect& src, Rect dst, Color tint,
                            float rotationDeg, bool flipX, bool flipY);
    // A small turned picture blended by hand into the frame; false where it cannot be.
    bool DrawTurnedOnCpu(const Texture& texture, const SDL_Rect& src, Rect dst, Color tint,
                         float rotationDeg, bool flipX, bool flipY);
    // An unturned picture blended by hand into the frame now; false where it cannot be.
    bool BlendFlatOnCpu(const Texture& texture, const SDL_Rect& src, Rect dst, Color tint);
    // The clip in whole pixels cut to `target`; false when nothing is left.
    bool PixelClip(const SDL_Surface& target, SDL_Rect& out) const;

    bool MakeFrameTexture();
    // The size drawn to by default: the window (or headless surface), not the frame texture.
    void OutputSize(int& w, int& h) const;

    UniqueRenderer renderer_;
    UniqueSurface surface_;  // headless target
    UniqueTexture frame_;    // the frame texture; the render target whenever no cache is drawn
    bool frameWanted_ = false;
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
    // Shared: textures kept past the renderer still count themselves out.
    std::shared_ptr<PictureMemory> pictures_ = std::make_shared<PictureMemory>();
    TexturePtr placeholder_;
    std::optional<Rect> clip_;
    DrawList* recording_ = nullptr;
    DrawList* suspended_ = nullptr;  // recording while drawing into a texture
    std::vector<SDL_Rect> presentRects_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<ClipVertex> clipPoly_, clipScratch_;
    TintedCopies tinted_;
    bool keepCopies_ = false;
    CpuPictures cpuPictures_{128, 1u << 20, false};
    CpuPictures flatPictures_{2048, 24u << 20, true};
    bool software_ = false;
    // Opaque pictures are kept in the format of the pixels drawn to where that lays
    // out the same bytes as ours (a window's XRGB framebuffer), so copying one is a memcpy
    // instead of a conversion per pixel.
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
};

}  // namespace engine
