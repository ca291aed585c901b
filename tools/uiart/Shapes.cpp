/*
 * Makes shadows by drawing a shape on a scratch Painter of the target's size and passing it to
 * PaintShadowOf, which uses only its alpha; also lays out the check mark.
 */
#include "tools/uiart/Shapes.h"

#include "tools/uiart/Palette.h"

namespace uiart::shapes {

void DropShadow(Painter& p, const PathFn& shape, double dy, double blur, const Color& color) {
    Painter layer(p.Width(), p.Height());
    shape(layer);
    layer.Fill(palette::kShadow);
    p.PaintShadowOf(layer, 0, dy, blur, color);
}

void InnerShadow(Painter& p, const PathFn& shape, double dy, double blur, const Color& color) {
    // Everything outside the shape (moved down by dy), blurred, seen only inside it.
    Painter outside(p.Width(), p.Height());
    cairo_set_source_rgba(outside.Cr(), 0, 0, 0, 1);
    cairo_paint(outside.Cr());
    cairo_save(outside.Cr());
    cairo_translate(outside.Cr(), 0, dy);
    shape(outside);
    // Dropping the shift keeps the path where it was built, since cairo stores points already
    // transformed.
    cairo_restore(outside.Cr());
    cairo_set_operator(outside.Cr(), CAIRO_OPERATOR_CLEAR);
    // CLEAR cuts a transparent hole, so only the surroundings cast a shadow.
    cairo_fill(outside.Cr());
    cairo_set_operator(outside.Cr(), CAIRO_OPERATOR_OVER);

    cairo_save(p.Cr());
    shape(p);
    // The clip holds the blurred shadow inside the shape until the restore; p's earlier path is
    // lost, so callers rebuild theirs.
    cairo_clip(p.Cr());
    p.PaintShadowOf(outside, 0, 0, blur, color);
    cairo_restore(p.Cr());
}

void CheckPath(const Painter& p, double cx, double cy, double size) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.40 * size, cy + 0.02 * size);
    cairo_line_to(cr, cx - 0.12 * size, cy + 0.28 * size);
    cairo_line_to(cr, cx + 0.42 * size, cy - 0.30 * size);
}

void Glyph(Painter& p, const DrawFn& draw, double shadowDy, double shadowAlpha) {
    Painter layer(p.Width(), p.Height());
    draw(layer);
    p.PaintShadowOf(layer, 0, shadowDy, 2.5, palette::kShadow.WithAlpha(shadowAlpha));
    p.PaintLayer(layer);
}

}  // namespace uiart::shapes
