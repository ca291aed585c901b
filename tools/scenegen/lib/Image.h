#pragma once
// An ARGB32 picture (cairo image surface, premultiplied alpha) with the pixel
// access the difference finder and validator need, and PNG in and out through
// cairo's own PNG support.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/CairoHandles.h"

namespace scenegen {

struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    IRect Union(const IRect& o) const;
    IRect Intersect(const IRect& o) const;
    IRect Grow(int d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

class Image {
public:
    Image() = default;
    // A transparent picture of the given size.
    Image(int width, int height);

    static engine::Result<Image> LoadPng(const std::filesystem::path& path);
    engine::Result<void> SavePng(const std::filesystem::path& path) const;

    bool Valid() const { return surface_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_surface_t* Surface() const { return surface_.get(); }
    // A drawing context on this picture; call Flush() before reading pixels.
    CairoPtr Context() const;
    void Flush() const { cairo_surface_flush(surface_.get()); }
    void MarkDirty() const { cairo_surface_mark_dirty(surface_.get()); }

    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t argb) { MutableRow(y)[x] = argb; }
    const std::uint32_t* Row(int y) const;
    std::uint32_t* MutableRow(int y);

    Image Crop(const IRect& r) const;
    Image Clone() const { return Crop({0, 0, width_, height_}); }
    // Draws `src` over this picture with its top-left corner at (x, y).
    void Composite(const Image& src, int x, int y);
    bool SamePixels(const Image& other) const;

private:
    SurfacePtr surface_;
    int width_ = 0, height_ = 0;
};

// Un-premultiplied 8-bit components of a pixel.
struct Rgba8 {
    std::uint8_t r, g, b, a;
};
Rgba8 Unpack(std::uint32_t argb);

}  // namespace scenegen
