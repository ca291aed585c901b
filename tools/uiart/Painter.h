#pragma once
// A cairo image surface with the drawing helpers the UI art is made of:
// rounded shapes, gradients, soft shadows from blurred layers, PNG output.
// Everything is drawn in pixel units with (0, 0) at the top left.

#include <cairo.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#include "tools/uiart/Gradient.h"

#include "engine/core/Error.h"
#include "tools/uiart/Color.h"

namespace uiart {

class Painter {
public:
    Painter(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Raw context for paths that the helpers below do not cover.
    cairo_t* Cr() const { return cr_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }

    // Paths (replace the current path).
    void RoundedRect(double x, double y, double w, double h, double radius) const;
    void Pill(double x, double y, double w, double h) const;
    void Rect(double x, double y, double w, double h) const;
    void Circle(double cx, double cy, double radius) const;
    // A star with `points` tips; `roundness` (0..1) softens tips and valleys.
    void Star(double cx, double cy, double outer, double inner, int points, double roundness) const;

    // Fills of the current path (the path is kept).
    void Fill(const Color& color) const;
    void FillVertical(const Color& top, const Color& bottom, double y0, double y1) const;
    // Vertical gradient through several stops (offsets 0..1 between y0 and y1).
    void FillStops(std::initializer_list<std::pair<double, Color>> stops, double y0,
                   double y1) const;
    void FillRadial(const Color& inner, const Color& outer, double cx, double cy, double r0,
                    double r1) const;
    void Stroke(const Color& color, double width) const;
    void FillWith(const Gradient& gradient) const;
    void StrokeWith(const Gradient& gradient, double width) const;
    // Covers the whole surface (no path needed).
    void PaintWith(const Gradient& gradient) const;

    // Composites another painter of the same size over this one.
    void PaintLayer(const Painter& layer, double alpha = 1.0) const;
    // Paints the alpha of `layer`, blurred by about `blur` pixels, offset and tinted:
    // a soft drop shadow or glow of whatever the layer holds.
    void PaintShadowOf(const Painter& layer, double dx, double dy, double blur,
                       const Color& color) const;

    // Blurs this surface in place (three box passes, close to a Gaussian).
    void Blur(double radius) const;

    engine::Result<void> WritePng(const std::filesystem::path& path) const;
    // The picture as the game draws it, ready to load: straight alpha as cairo's own writer
    // gives it, with the see-through pixels beside visible ones bled to their colour (which
    // cairo's writer cannot keep), so the game need not bleed it when it loads.
    engine::Result<void> WriteBledPng(const std::filesystem::path& path) const;

private:
    struct CairoDeleter {
        void operator()(cairo_t* cr) const { cairo_destroy(cr); }
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface_;
    std::unique_ptr<cairo_t, CairoDeleter> cr_;
};

}  // namespace uiart
