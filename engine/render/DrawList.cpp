/*
 * Records draw calls as commands, compares two such recordings to find the pixels that differ, and
 * draws a recording again within one area. The Add methods work out a command's bounds and hand it
 * to Push, which clips it, hashes its inputs and drops it when nothing would show. Diff pairs the
 * commands of two lists and turns the rest into damage rectangles, each of which can be given to
 * Replay. Vertices, indices and CPU callbacks sit in shared arrays that commands refer to by
 * index, so Reset clears them together.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Sampling and rounding can reach a pixel past a command's exact extent.
constexpr int kMargin = 2;
// Damage rectangles closer than this are redrawn as one.
constexpr int kMergeGap = 16;
// More rectangles than this are redrawn as their bounding box.
constexpr std::size_t kMaxRects = 8;
// Damage in several rectangles covering more of the output than this is redrawn as their
// bounding box.
constexpr double kFullShare = 0.6;

// Rounds away from the shape, then adds the margin: 10.3 to 20.2 becomes 8 to 23.
PixelRect Outward(float x0, float y0, float x1, float y1) {
    const int ix0 = static_cast<int>(std::floor(x0)) - kMargin;
    const int iy0 = static_cast<int>(std::floor(y0)) - kMargin;
    const int ix1 = static_cast<int>(std::ceil(x1)) + kMargin;
    const int iy1 = static_cast<int>(std::ceil(y1)) + kMargin;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// As the renderer rounds a clip rectangle.
PixelRect ClipPixels(Rect r) {
    // Both edges are rounded, not the width, so clips that share an edge still meet: x = 0.5 with
    // width 1 covers pixel 1 only.
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Depends on the order of the values as well as on the values. A collision does no harm, since
// SameInputs confirms each match.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// Uses the exact bit pattern, so 0.0 and -0.0 hash apart though they compare equal; at worst that
// causes a needless redraw.
std::uint64_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
std::uint64_t MixRect(std::uint64_t h, Rect r) {
    return Mix(Mix(Mix(Mix(h, Bits(r.x)), Bits(r.y)), Bits(r.width)), Bits(r.height));
}
std::uint64_t MixColor(std::uint64_t h, Color c) {
    return Mix(Mix(Mix(Mix(h, Bits(c.r)), Bits(c.g)), Bits(c.b)), Bits(c.a));
}

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

}  // namespace

// Disjoint rectangles give an empty result, not a negative size: 0..10 and 20..30 yield x0 = 20,
// x1 = 10 and width 0.
PixelRect PixelRect::Intersect(PixelRect o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect PixelRect::Union(PixelRect o) const {
    // An empty rectangle still has a position, which would stretch the result if it took part.
    if (o.Empty()) {
        return *this;
    }
    if (Empty()) {
        return o;
    }
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Has to come before the first Add, because Push cuts commands to this size. Clearing keeps the
// vectors' capacity, so a reused list allocates less.
void DrawList::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    cpu_.clear();
}

// Expects bounds to be set and, for geometry, the vertices and indices to be stored already, since
// the hash reads them here.
void DrawList::Push(Command c, std::optional<Rect> clip) {
    c.clipped = clip.has_value();
    c.clip = clip.value_or(Rect{});
    const PixelRect output{0, 0, width_, height_};
    const PixelRect visible = c.clipped ? ClipPixels(c.clip).Intersect(output) : output;
    // Diff reports bounds as damage and Replay tests against it, so parts hidden by the clip cause
    // no redraw.
    c.bounds = c.bounds.Intersect(visible);
    c.footprint = c.footprint.Intersect(visible);
    if (c.bounds.Empty()) {
        return;  // draws nothing
    }
    // bounds, footprint and redrawWhole stay out of the hash: they follow from the inputs mixed in
    // here and the output size, which Diff compares separately.
    std::uint64_t h = Mix(static_cast<std::uint64_t>(c.kind), c.textureId);
    h = MixColor(MixRect(MixRect(h, c.src), c.dst), c.color);
    // The flips take bits 0 and 1 and the blend mode the bits above, so they cannot clash: flipY
    // with blend value 1 gives 2 | 4 = 6.
    h = Mix(Mix(h, Bits(c.rotation)),
            (c.flipX ? 1u : 0u) | (c.flipY ? 2u : 0u) | (static_cast<unsigned>(c.blend) << 2));
    if (c.clipped) {
        h = MixRect(h, c.clip);
    }
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
        const Vertex& v = vertices_[c.firstVertex + i];
        h = MixColor(Mix(Mix(Mix(Mix(h, Bits(v.position.x)), Bits(v.position.y)), Bits(v.uv.x)),
                         Bits(v.uv.y)),
                     v.color);
    }
    for (std::uint32_t i = 0; i < c.indexCount; ++i) {
        h = Mix(h, static_cast<std::uint32_t>(indices_[c.firstIndex + i]));
    }
    c.hash = h;
    commands_.push_back(c);
}

void DrawList::AddClear(Color color) {
    Command c{.kind = Kind::Clear, .color = color, .bounds = {0, 0, width_, height_}};
    Push(c, std::nullopt);  // a clear ignores the clip
}

// Stores the texture's address for Replay to draw from, so the texture must live as long as the
// list may be replayed. Comparisons use its id, not the address.
void DrawList::AddTexture(const Texture& texture, Rect src, Rect dst, Color tint, float rotationDeg,
                          bool flipX, bool flipY, BlendMode blend, std::optional<Rect> clip) {
    Command c{.kind = Kind::Texture,
              .texture = &texture,
              .textureId = texture.Id(),
              .src = src,
              .dst = dst,
              .color = tint,
              .rotation = rotationDeg,
              .flipX = flipX,
              .flipY = flipY,
              .blend = blend};
    // SDL's software renderer truncates the destination to whole pixels and scales when
    // the sizes then differ.
    const PixelRect placed{static_cast<int>(dst.x), static_cast<int>(dst.y),
                           static_cast<int>(dst.width), static_cast<int>(dst.height)};
    // Diff widens damage that touches such a command until it covers the whole footprint. A source
    // 64 wide drawn 64.9 wide truncates to 64 and is not marked for its width; drawn 65 wide it
    // is.
    c.redrawWhole = rotationDeg != 0.f || std::lround(src.width) != placed.width ||
                    std::lround(src.height) != placed.height;
    if (rotationDeg == 0.f) {
        c.bounds = Outward(dst.x, dst.y, dst.x + dst.width, dst.y + dst.height);
        // Left without the margin, so that growth in GrowOverWholeCommands follows the pixels
        // covered, not the safety border.
        c.footprint = placed;
    } else {
        // Turned about the destination's centre.
        const Vec2 m = dst.Center();
        const float rad = rotationDeg * 3.14159265358979f / 180.f;
        const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        // Half extents of the turned rectangle's upright box: 40 by 10 at 90 degrees gives hw = 5
        // and hh = 20.
        const float hw = 0.5f * (dst.width * cs + dst.height * sn);
        const float hh = 0.5f * (dst.width * sn + dst.height * cs);
        c.bounds = Outward(m.x - hw, m.y - hh, m.x + hw, m.y + hh);
        c.footprint = c.bounds;
    }
    Push(c, clip);
}

void DrawList::AddFilledRect(Rect dst, Color color, BlendMode blend, std::optional<Rect> clip) {
    Command c{.kind = Kind::FilledRect,
              .dst = dst,
              .color = color,
              .blend = blend,
              .bounds = Outward(dst.x, dst.y, dst.x + dst.width, dst.y + dst.height)};
    Push(c, clip);
}

void DrawList::AddGeometry(const Texture* texture, std::span<const Vertex> vertices,
                           std::span<const int> indices, std::optional<Rect> clip) {
    // The extent below is seeded from the first vertex, so an empty span has to leave here.
    if (vertices.empty()) {
        return;
    }
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Offsets are taken before the insert and so name where the new data begin. Index values stay
    // relative to the command's own vertices, as Replay passes a subspan; the same shape therefore
    // matches in Diff wherever its vertices are stored.
    Command c{.kind = Kind::Geometry,
              .texture = texture,
              .textureId = texture ? texture->Id() : 0,
              .firstVertex = static_cast<std::uint32_t>(vertices_.size()),
              .vertexCount = static_cast<std::uint32_t>(vertices.size()),
              .firstIndex = static_cast<std::uint32_t>(indices_.size()),
              .indexCount = static_cast<std::uint32_t>(indices.size()),
              .bounds = Outward(x0, y0, x1, y1)};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    // Push returns nothing, so an unchanged command count is the sign that it dropped the command.
    const std::size_t before = commands_.size();
    Push(c, clip);
    if (commands_.size() == before) {  // nothing to draw: give the vertices back
        vertices_.resize(c.firstVertex);
        indices_.resize(c.firstIndex);
    }
}

// A callback cannot be compared, so key stands for what it draws. The caller must change key when
// the picture changes within the same bounds and clip, or Diff finds no damage.
void DrawList::AddCpu(Rect bounds, std::uint64_t key, Renderer::CpuDraw draw,
                      std::optional<Rect> clip) {
    if (!draw) {
        return;
    }
    // For this kind textureId carries the key, and firstVertex is the callback's index in cpu_,
    // not a vertex position.
    Command c{
        .kind = Kind::Cpu,
        .textureId = key,
        .dst = bounds,
        .firstVertex = static_cast<std::uint32_t>(cpu_.size()),
        .bounds = Outward(bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height)};
    cpu_.push_back(std::move(draw));
    const std::size_t before = commands_.size();
    Push(c, clip);
    if (commands_.size() == before) {
        // The callback was the last one added, so removing it leaves the indices of earlier
        // commands valid.
        cpu_.pop_back();
    }
}

// The hash rejects most differences cheaply; the fields are then compared so that a collision
// cannot pass as a match. Vertices and indices are compared by content, since their offsets may
// differ between the lists.
bool DrawList::SameInputs(const Command& a, const DrawList& other, const Command& b) const {
    if (a.hash != b.hash || a.kind != b.kind || a.textureId != b.textureId || a.src != b.src ||
        a.dst != b.dst || a.color != b.color || a.rotation != b.rotation || a.flipX != b.flipX ||
        a.flipY != b.flipY || a.blend != b.blend || a.clipped != b.clipped ||
        (a.clipped && a.clip != b.clip) || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount || (a.kind == Kind::Cpu) != (b.kind == Kind::Cpu)) {
        return false;
    }
    for (std::uint32_t i = 0; i < a.vertexCount; ++i) {
        if (!SameVertex(vertices_[a.firstVertex + i], other.vertices_[b.firstVertex + i])) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < a.indexCount; ++i) {
        if (indices_[a.firstIndex + i] != other.indices_[b.firstIndex + i]) {
            return false;
        }
    }
    return true;
}

// Fills out with the areas where next would draw differently from previous. A sprite moved from x
// = 10 to x = 200 gives two rectangles, its old place and its new one. The vectors in out serve as
// working storage and are overwritten on each call.
void DrawList::Diff(const DrawList& previous, const DrawList& next, Damage& out) {
    out.full = false;
    out.rects.clear();
    const PixelRect output{0, 0, next.width_, next.height_};
    auto full = [&] {
        out.full = true;
        out.rects.assign(1, output);
    };
    if (previous.width_ != next.width_ || previous.height_ != next.height_) {
        full();
        return;
    }
    const auto& before = previous.commands_;
    const auto& after = next.commands_;
    // The common case: nothing moved at all.
    if (before.size() == after.size()) {
        bool same = true;
        for (std::size_t i = 0; i < after.size() && same; ++i) {
            same = next.SameInputs(after[i], previous, before[i]);
        }
        // No rectangles and full left false means there is nothing to redraw.
        if (same) {
            return;
        }
    }

    // Old commands by hash, earliest first, so twins match in order.
    out.byHash.clear();
    for (std::uint32_t i = 0; i < before.size(); ++i) {
        out.byHash.emplace_back(before[i].hash, i);
    }
    std::sort(out.byHash.begin(), out.byHash.end());
    out.used.assign(before.size(), false);
    // Old positions must rise from match to match. With old A B C and new B A C, B matches
    // position 1, A at 0 lies behind it and becomes damage, and C at 2 is kept.
    std::int64_t lastMatched = -1;
    for (const Command& c : after) {
        // A second member of 0 makes the search land on the earliest old command with this hash.
        auto it = std::lower_bound(out.byHash.begin(), out.byHash.end(),
                                   std::pair<std::uint64_t, std::uint32_t>{c.hash, 0});
        std::int64_t match = -1;
        for (; it != out.byHash.end() && it->first == c.hash; ++it) {
            // The used flag stops two identical new commands from claiming the same old one.
            if (!out.used[it->second] && next.SameInputs(c, previous, before[it->second])) {
                match = it->second;
                break;
            }
        }
        // A command kept but now drawn before one it used to follow is damage too: every
        // pixel outside the damage then sees the same commands in the same order.
        if (match >= 0 && match > lastMatched) {
            out.used[static_cast<std::size_t>(match)] = true;
            lastMatched = match;
            continue;
        }
        if (match >= 0) {
            out.used[static_cast<std::size_t>(match)] = true;
            out.rects.push_back(before[static_cast<std::size_t>(match)].bounds);
        }
        out.rects.push_back(c.bounds);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!out.used[i]) {
            out.rects.push_back(before[i].bounds);  // gone, or changed: its old place
        }
    }

    for (PixelRect& r : out.rects) {
        r = r.Intersect(output);
    }
    std::erase_if(out.rects, [](const PixelRect& r) { return r.Empty(); });
    // Merge what touches or nearly touches, and grow over what must be drawn whole, until
    // neither changes anything.
    for (bool changed = true; changed;) {
        // Growth can bring rectangles within reach of each other, and a merge can cut another
        // whole command, so the two alternate. This ends because merges lower the count and
        // footprints were cut to the output by Push.
        changed = next.GrowOverWholeCommands(out.rects);
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < out.rects.size() && !merged; ++i) {
                // Widening one of the pair is enough to test the gap: a rectangle ending at 100
                // reaches 116 and so merges with one starting at 110.
                const PixelRect grown{out.rects[i].x - kMergeGap, out.rects[i].y - kMergeGap,
                                      out.rects[i].width + 2 * kMergeGap,
                                      out.rects[i].height + 2 * kMergeGap};
                for (std::size_t j = i + 1; j < out.rects.size(); ++j) {
                    if (grown.Overlaps(out.rects[j])) {
                        out.rects[i] = out.rects[i].Union(out.rects[j]);
                        // Order does not matter here, so the last rectangle fills the hole. The
                        // scan then starts over, as the merged rectangle may reach ones already
                        // passed.
                        out.rects[j] = out.rects.back();
                        out.rects.pop_back();
                        merged = changed = true;
                        break;
                    }
                }
            }
        }
    }
    // After merging no two rectangles overlap, so the sum counts no pixel twice. On a 1000 by 1000
    // output, 400000 and 250000 pixels make 650000, above the 0.6 share, and one box replaces
    // them.
    long long area = 0;
    for (const PixelRect& r : out.rects) {
        area += r.Area();
    }
    // Too many rectangles, or several covering much of the output, are redrawn as their
    // bounding box, grown again over what it now cuts.
    if (out.rects.size() > kMaxRects ||
        (out.rects.size() > 1 &&
         static_cast<double>(area) > kFullShare * static_cast<double>(output.Area()))) {
        PixelRect all;
        for (const PixelRect& r : out.rects) {
            all = all.Union(r);
        }
        out.rects.assign(1, all);
        next.GrowOverWholeCommands(out.rects);
        out.rects.front() = out.rects.front().Intersect(output);
    }
    // One rectangle short of the output is never more work than the whole (the menus' rays
    // leave the bottom of the screen alone).
    if (out.rects.size() == 1 && out.rects.front() == output) {
        full();
    }
}

// Extends each rectangle until every marked command it meets lies fully inside. After a growth the
// commands are gone through again, since the larger rectangle may now reach one passed earlier.
// The result tells Diff whether to try merging again.
bool DrawList::GrowOverWholeCommands(std::vector<PixelRect>& rects) const {
    bool grew = false;
    for (PixelRect& r : rects) {
        for (bool again = true; again;) {
            again = false;
            for (const Command& c : commands_) {
                // Only what it really draws: a neighbour that merely comes close is not cut.
                if (c.redrawWhole && c.footprint.Overlaps(r) && r.Union(c.footprint) != r) {
                    // Reached only when the footprint sticks out of r; without that condition the
                    // outer loop would never end.
                    r = r.Union(c.footprint);
                    again = grew = true;
                }
            }
        }
    }
    return grew;
}

// Draws the commands that touch area in their recorded order, each clipped to it, so overlapping
// pictures stack as they did when recorded.
void DrawList::Replay(Renderer& renderer, PixelRect area) const {
    area = area.Intersect({0, 0, width_, height_});
    if (area.Empty()) {
        return;
    }
    const Rect whole = area.ToRect();
    for (const Command& c : commands_) {
        if (!c.bounds.Overlaps(area)) {
            continue;
        }
        Rect clip = whole;
        if (c.clipped) {
            // The overlap of the command's own clip with the area stays in floats, leaving the
            // rounding to the renderer; disjoint clips collapse to size 0.
            const float x0 = std::max(c.clip.x, whole.x), y0 = std::max(c.clip.y, whole.y);
            const float x1 = std::min(c.clip.x + c.clip.width, whole.x + whole.width);
            const float y1 = std::min(c.clip.y + c.clip.height, whole.y + whole.height);
            clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        // Skips the call when this clip is already in force, as between two unclipped neighbours.
        if (renderer.ClipRect() != std::optional<Rect>(clip)) {
            renderer.SetClipRect(clip);
        }
        switch (c.kind) {
            case Kind::Clear:
                // SDL's clear ignores the clip; a fill keeps to the area.
                renderer.DrawFilledRect(whole, c.color, BlendMode::None);
                break;
            case Kind::Texture:
                renderer.DrawTexture(*c.texture, c.src, c.dst, c.color, c.rotation, c.flipX,
                                     c.flipY, c.blend);
                break;
            case Kind::FilledRect:
                renderer.DrawFilledRect(c.dst, c.color, c.blend);
                break;
            case Kind::Cpu:
                if (SDL_Surface* target = renderer.SoftwareTarget()) {
                    // The callback writes to the surface directly, where the renderer's clip does
                    // not hold it back, so it is handed the clip in whole pixels, cut to the
                    // surface.
                    const PixelRect cut = ClipPixels(clip).Intersect({0, 0, target->w, target->h});
                    if (!cut.Empty()) {
                        cpu_[c.firstVertex](*target, {cut.x, cut.y, cut.width, cut.height});
                    }
                }
                break;
            case Kind::Geometry:
                renderer.DrawGeometry(
                    c.texture,
                    std::span<const Vertex>(vertices_).subspan(c.firstVertex, c.vertexCount),
                    std::span<const int>(indices_).subspan(c.firstIndex, c.indexCount));
                break;
        }
    }
    // Leaves the renderer without a clip instead of bringing back one set before the call.
    renderer.SetClipRect(std::nullopt);
}

}  // namespace engine
