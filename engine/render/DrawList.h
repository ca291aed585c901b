#pragma once
// One frame's drawing as a list of commands (what the Renderer was asked to draw, each
// with its clip and the window pixels it can touch), so that two frames can be compared
// and only the rectangles where they differ drawn again over the previous frame.
//
// Diff: a command found in both frames, with the same inputs and in the same order among
// the others found in both, draws the same pixels; every other command's rectangle (its old
// place and its new one) is damage. Moved, hidden, recoloured, reparented or re-sorted
// nodes all show up this way, whatever told the renderer to draw. Textures are compared by
// their id, never dereferenced, so the previous frame's textures may be gone.
//
// Replay draws the commands cut to one rectangle; the damage is grown so that no scaled
// or turned picture is cut by it (SDL would sample it differently from a whole frame). Main thread;
// a list is reused every frame without allocating once its capacity has grown.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Renderer.h"

namespace engine {

// Whole window pixels, top-left origin; empty when width or height is 0.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    PixelRect Intersect(PixelRect o) const;
    PixelRect Union(PixelRect o) const;  // the bounding box; an empty side is ignored
    bool Overlaps(PixelRect o) const { return !Intersect(o).Empty(); }
    Rect ToRect() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height)};
    }
    friend bool operator==(PixelRect, PixelRect) = default;
};

class DrawList {
public:
    enum class Kind : std::uint8_t { Clear, Texture, FilledRect, Geometry, Cpu };

    struct Command {
        Kind kind = Kind::FilledRect;
        const Texture* texture = nullptr;  // valid only while the frame is being drawn
        std::uint64_t textureId = 0;       // a hand drawing's key
        Rect src{}, dst{};
        Color color{};
        float rotation = 0.f;
        bool flipX = false, flipY = false;
        BlendMode blend = BlendMode::Blend;
        bool clipped = false;
        Rect clip{};
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        PixelRect bounds;  // what it can touch: its own extent cut to its clip
        std::uint64_t hash = 0;
        // Cut to a smaller rectangle it would sample its texture elsewhere (a scaled or
        // turned picture: SDL recomputes the source from the cut), so it is redrawn whole.
        bool redrawWhole = false;
        PixelRect footprint;  // the pixels it draws, as SDL places it, cut to its clip
    };

    struct Damage {
        bool full = false;             // everything differs (rects then hold the whole output)
        std::vector<PixelRect> rects;  // disjoint enough to redraw one by one
        bool Any() const { return full || !rects.empty(); }

        // Kept between frames so that diffing does not allocate.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash;
        std::vector<bool> used;
    };

    // Forgets the commands; `width`×`height` is the output the next ones draw on.
    void Reset(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const Command> Commands() const { return commands_; }

    void AddClear(Color color);
    void AddTexture(const Texture& texture, Rect src, Rect dst, Color tint, float rotationDeg,
                    bool flipX, bool flipY, BlendMode blend, std::optional<Rect> clip);
    void AddFilledRect(Rect dst, Color color, BlendMode blend, std::optional<Rect> clip);
    void AddGeometry(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, std::optional<Rect> clip);
    void AddCpu(Rect bounds, std::uint64_t key, Renderer::CpuDraw draw, std::optional<Rect> clip);

    // Where `next` draws other pixels than `previous`, merged into a few rectangles. Lists
    // for different output sizes differ everywhere.
    static void Diff(const DrawList& previous, const DrawList& next, Damage& out);

    // Draws every command that touches `area`, cut to it (a Clear fills the area).
    void Replay(Renderer& renderer, PixelRect area) const;

private:
    void Push(Command c, std::optional<Rect> clip);
    // Grows each rectangle over every command that must be redrawn whole; true if any grew.
    bool GrowOverWholeCommands(std::vector<PixelRect>& rects) const;
    bool SameInputs(const Command& a, const DrawList& other, const Command& b) const;

    int width_ = 0, height_ = 0;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Renderer::CpuDraw> cpu_;
};

}  // namespace engine
