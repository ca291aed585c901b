/*
 * Draws antialiased vector shapes on a cairo image and saves the result as PNG. A path call
 * replaces the context's current path; fills and strokes then paint it and leave it in place, so
 * one path can take several coats. The layer calls read another Painter as a picture or as a
 * shadow mask, and drop the current path. Blur and WriteBledPng work on the pixels directly, so
 * they flush cairo first.
 */
#include "tools/uiart/Painter.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/render/EdgeBleed.h"

namespace uiart {

namespace {

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// One box pass over every channel of a premultiplied ARGB32 surface, along rows
// (horizontal) or columns; edges clamp to transparent.
void BoxPass(std::uint8_t* data, int width, int height, int stride, int radius, bool horizontal) {
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    const int step = horizontal ? 4 : stride;
    const int window = 2 * radius + 1;
    // A copy of the row or column is needed because results overwrite it while the sliding sum
    // still has to subtract the old values behind it.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length) * 4);
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* base = horizontal ? data + l * stride : data + l * 4;
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) {
                line[i * 4 + c] = base[i * step + c];
            }
        }
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // Positions beyond the ends add nothing but still count in the divisor, so content
            // fades at the border. With radius 1 the row 90, 90, 90 has the sums 180, 270, 180 and
            // becomes 60, 90, 60.
            for (int i = -radius; i <= radius; ++i) {
                if (i >= 0 && i < length) {
                    sum += line[i * 4 + c];
                }
            }
            for (int i = 0; i < length; ++i) {
                // Adding half the window rounds to nearest. The sum is at most 255 * window, so
                // the result fits a byte, and since each channel is rounded alike, no colour ends
                // above its alpha, as premultiplied pixels require.
                base[i * step + c] = static_cast<std::uint8_t>((sum + window / 2) / window);
                const int out = i - radius;
                const int in = i + radius + 1;
                if (out >= 0) {
                    sum -= line[out * 4 + c];
                }
                if (in < length) {
                    sum += line[in * 4 + c];
                }
            }
        }
    }
}

}  // namespace

// The context is created from surface_, so surface_ has to stay declared before cr_. The image
// starts fully transparent, and the round joins and caps set here hold for later strokes.
Painter::Painter(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    assert(width > 0 && height > 0);
    cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
}

void Painter::RoundedRect(double x, double y, double w, double h, double radius) const {
    cairo_t* cr = cr_.get();
    // Capping at half the shorter side keeps the corner arcs from overlapping: a 40 by 20 box
    // asked for 30 gets 10. cairo_arc links each arc to the one before with a straight side.
    const double r = std::min({radius, w / 2.0, h / 2.0});
    const double pi = std::numbers::pi;
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void Painter::Pill(double x, double y, double w, double h) const {
    RoundedRect(x, y, w, h, std::min(w, h) / 2.0);
}

void Painter::Rect(double x, double y, double w, double h) const {
    cairo_new_path(cr_.get());
    cairo_rectangle(cr_.get(), x, y, w, h);
}

void Painter::Circle(double cx, double cy, double radius) const {
    cairo_new_path(cr_.get());
    cairo_arc(cr_.get(), cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_.get());
}

void Painter::Star(double cx, double cy, double outer, double inner, int points,
                   double roundness) const {
    cairo_t* cr = cr_.get();
    const double pi = std::numbers::pi;
    const int n = points * 2;
    auto vertex = [&](int i) {
        // Even vertices are tips and odd ones valleys, starting at the top because y grows
        // downwards. Five points give ten vertices 36 degrees apart.
        const double angle = -pi / 2 + i * pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        return std::pair{cx + r * std::cos(angle), cy + r * std::sin(angle)};
    };
    // Each corner is cut at `roundness` of the way to its neighbours and joined
    // with a curve through the corner, which keeps the silhouette crisp but soft.
    cairo_new_path(cr);
    // At most half of an edge is cut from each end, so the cuts of two neighbouring corners can
    // meet in the middle but not cross.
    const double t = std::clamp(roundness, 0.0, 1.0) * 0.5;
    for (int i = 0; i < n; ++i) {
        auto [px, py] = vertex((i + n - 1) % n);
        auto [x, y] = vertex(i);
        auto [nx, ny] = vertex((i + 1) % n);
        const double ax = x + (px - x) * t;
        const double ay = y + (py - y) * t;
        const double bx = x + (nx - x) * t;
        const double by = y + (ny - y) * t;
        if (i == 0) {
            cairo_move_to(cr, ax, ay);
        } else {
            cairo_line_to(cr, ax, ay);
        }
        // Both control points lie on the corner, which pulls the curve towards it; with t at 0 all
        // points coincide and the tip is sharp.
        cairo_curve_to(cr, x, y, x, y, bx, by);
    }
    cairo_close_path(cr);
}

void Painter::Fill(const Color& color) const {
    SetColor(cr_.get(), color);
    cairo_fill_preserve(cr_.get());
}

void Painter::FillVertical(const Color& top, const Color& bottom, double y0, double y1) const {
    FillWith(Gradient::Linear(0, y0, 0, y1).Stop(0, top).Stop(1, bottom));
}

void Painter::FillStops(std::initializer_list<std::pair<double, Color>> stops, double y0,
                        double y1) const {
    Gradient g = Gradient::Linear(0, y0, 0, y1);
    for (const auto& [offset, c] : stops) {
        g.Stop(offset, c);
    }
    FillWith(g);
}

void Painter::FillRadial(const Color& inner, const Color& outer, double cx, double cy, double r0,
                         double r1) const {
    FillWith(Gradient::Radial(cx, cy, r0, r1).Stop(0, inner).Stop(1, outer));
}

void Painter::FillWith(const Gradient& gradient) const {
    cairo_set_source(cr_.get(), gradient.Get());
    cairo_fill_preserve(cr_.get());
}

void Painter::StrokeWith(const Gradient& gradient, double width) const {
    cairo_set_source(cr_.get(), gradient.Get());
    cairo_set_line_width(cr_.get(), width);
    cairo_stroke_preserve(cr_.get());
}

void Painter::PaintWith(const Gradient& gradient) const {
    cairo_save(cr_.get());
    // cairo_save does not cover the path, so clearing it here lasts: the caller has to build its
    // path again, while the old source comes back.
    cairo_new_path(cr_.get());
    cairo_set_source(cr_.get(), gradient.Get());
    cairo_paint(cr_.get());
    cairo_restore(cr_.get());
}

void Painter::Stroke(const Color& color, double width) const {
    SetColor(cr_.get(), color);
    cairo_set_line_width(cr_.get(), width);
    cairo_stroke_preserve(cr_.get());
}

void Painter::PaintLayer(const Painter& layer, double alpha) const {
    cairo_save(cr_.get());
    cairo_new_path(cr_.get());
    cairo_set_source_surface(cr_.get(), layer.Surface(), 0, 0);
    cairo_paint_with_alpha(cr_.get(), alpha);
    cairo_restore(cr_.get());
}

void Painter::PaintShadowOf(const Painter& layer, double dx, double dy, double blur,
                            const Color& color) const {
    // The offset copy goes to a scratch image before blurring, so what is shifted past the edge is
    // lost. Only the mask's alpha counts below, so the layer's own colours do not matter.
    Painter mask(width_, height_);
    cairo_set_source_surface(mask.Cr(), layer.Surface(), dx, dy);
    cairo_paint(mask.Cr());
    mask.Blur(blur);
    cairo_save(cr_.get());
    cairo_new_path(cr_.get());
    SetColor(cr_.get(), color);
    cairo_mask_surface(cr_.get(), mask.Surface(), 0, 0);
    cairo_restore(cr_.get());
}

void Painter::Blur(double radius) const {
    // Halves round away from zero: 2.5 becomes 3, a window of 7, and three passes spread a pixel
    // up to 9 away. Below 0.5 nothing happens.
    const int r = static_cast<int>(std::lround(radius));
    if (r <= 0) {
        return;
    }
    cairo_surface_flush(surface_.get());
    std::uint8_t* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(data, width_, height_, stride, r, true);
        BoxPass(data, width_, height_, stride, r, false);
    }
    // Cairo has to be told that pixels changed outside its own calls, or it may go on using stale
    // data.
    cairo_surface_mark_dirty(surface_.get());
}

engine::Result<void> Painter::WritePng(const std::filesystem::path& path) const {
    cairo_surface_flush(surface_.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        return engine::Fail("uiart: cannot write " + path.string() + ": " +
                            cairo_status_to_string(status));
    }
    return {};
}

}  // namespace uiart

namespace uiart {

engine::Result<void> Painter::WriteBledPng(const std::filesystem::path& path) const {
    cairo_surface_flush(surface_.get());
    const std::uint8_t* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // Rows are packed without padding, to match the pitch of width_ * 4 below. SDL wraps this
    // buffer without copying, so it is declared before the surface and outlives it.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t out = 0;
            if (a != 0) {
                // Rounded exactly as cairo's PNG writer un-premultiplies.
                auto channel = [&](int shift) {
                    // A channel of 64 under alpha 128 gives (16320 + 64) / 128 = 128.
                    // Premultiplied values do not exceed alpha, so the result stops at 255.
                    return (((p >> shift) & 0xffu) * 255 + a / 2) / a;
                };
                out = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
            }
            argb[static_cast<std::size_t>(y) * width_ + x] = out;
        }
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width_, height_, 32, width_ * 4,
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface) {
        return engine::Fail("uiart: no surface for " + path.string() + ": " + SDL_GetError());
    }
    // The surface shares argb's memory, so pixels changed here are the ones written below.
    engine::BleedEdges(*surface);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_BGRA;  // ARGB8888's byte order in memory
    if (png_image_write_to_file(&image, path.c_str(), 0, argb.data(), width_ * 4, nullptr) == 0) {
        const std::string why = image.message;
        png_image_free(&image);
        return engine::Fail("uiart: cannot write " + path.string() + ": " + why);
    }
    return {};
}

}  // namespace uiart
