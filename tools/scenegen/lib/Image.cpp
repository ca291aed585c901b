/*
 * Does pixel rectangle arithmetic and wraps a cairo ARGB32 surface as a picture to load, save,
 * crop, draw over and compare. Drawing goes through a cairo context, while the pixel code reads
 * and writes the surface's rows directly. Both work on one buffer, so flush before touching rows
 * and mark the surface dirty after writing them. Unpack stands apart and turns one premultiplied
 * pixel into plain colour components.
 */
#include "tools/scenegen/lib/Image.h"

#include <algorithm>
#include <cstring>

namespace scenegen {

// An empty side is ignored, so a union can start from a default rectangle without the box being
// pulled to (0, 0).
IRect IRect::Union(const IRect& o) const {
    if (Empty())
        return o;
    if (o.Empty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

IRect IRect::Intersect(const IRect& o) const {
    IRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Disjoint inputs give crossed edges, such as x0 = 8 and x1 = 5; returning the zero rectangle
    // keeps negative widths from callers.
    if (r.Empty())
        return {};
    return r;
}

Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      width_(width),
      height_(height) {
    // cairo zero-fills new image surfaces, so the picture starts transparent.
}

engine::Result<Image> Image::LoadPng(const std::filesystem::path& path) {
    SurfacePtr loaded(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) {
        return engine::Fail("cannot read PNG " + path.string() + ": " +
                            cairo_status_to_string(cairo_surface_status(loaded.get())));
    }
    const int w = cairo_image_surface_get_width(loaded.get());
    const int h = cairo_image_surface_get_height(loaded.get());
    // Normalise RGB24 and other formats to ARGB32 so pixel access is uniform.
    Image img(w, h);
    CairoPtr cr = img.Context();
    cairo_set_source_surface(cr.get(), loaded.get(), 0, 0);
    // SOURCE copies colour and alpha as they are instead of blending them with what is there.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    img.Flush();
    return img;
}

engine::Result<void> Image::SavePng(const std::filesystem::path& path) const {
    Flush();
    const cairo_status_t st = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        return engine::Fail("cannot write PNG " + path.string() + ": " +
                            cairo_status_to_string(st));
    }
    return {};
}

CairoPtr Image::Context() const {
    return CairoPtr(cairo_create(surface_.get()));
}

const std::uint32_t* Image::Row(int y) const {
    // The stride is in bytes, so the offset is added before the cast; y must be inside the
    // picture.
    auto* data = cairo_image_surface_get_data(surface_.get());
    return reinterpret_cast<const std::uint32_t*>(
        data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get()));
}

std::uint32_t* Image::MutableRow(int y) {
    auto* data = cairo_image_surface_get_data(surface_.get());
    return reinterpret_cast<std::uint32_t*>(
        data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get()));
}

// Copies row by row, because the two strides can differ; r must lie wholly inside the picture.
Image Image::Crop(const IRect& r) const {
    Image out(r.Width(), r.Height());
    Flush();
    for (int y = 0; y < r.Height(); ++y) {
        std::memcpy(out.MutableRow(y), Row(r.y0 + y) + r.x0, sizeof(std::uint32_t) * r.Width());
    }
    out.MarkDirty();
    return out;
}

void Image::Composite(const Image& src, int x, int y) {
    CairoPtr cr = Context();
    cairo_set_source_surface(cr.get(), src.Surface(), x, y);
    cairo_paint(cr.get());
    cr.reset();
    Flush();
}

bool Image::SamePixels(const Image& other) const {
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    Flush();
    other.Flush();
    for (int y = 0; y < height_; ++y) {
        if (std::memcmp(Row(y), other.Row(y), sizeof(std::uint32_t) * width_) != 0)
            return false;
    }
    return true;
}

Rgba8 Unpack(std::uint32_t p) {
    const std::uint8_t a = p >> 24;
    auto un = [a](std::uint32_t c) -> std::uint8_t {
        if (a == 0)
            return 0;
        if (a == 255)
            return static_cast<std::uint8_t>(c);
        // Rounded division: alpha 128 and c 64 give (16320 + 64) / 128 = 128. The cap holds a
        // component larger than its alpha to 255.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), a};
}

}  // namespace scenegen
