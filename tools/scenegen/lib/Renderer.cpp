/*
 * Paints scene objects in list order, so later ones cover earlier ones. A full render is a clipped
 * repaint whose clip is the whole canvas. Backdrops draw straight onto the target; other objects
 * draw into a surface of their own, whose alpha can be blurred and tinted as a shadow before the
 * object is laid on top.
 */
#include "tools/scenegen/lib/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tools/scenegen/lib/ObjectLibrary.h"
#include "tools/scenegen/lib/Painter.h"

namespace scenegen {
namespace {

// Two passes of a box blur approximate a Gaussian well enough for shadows.
void BoxBlur(std::vector<std::uint8_t>& a, int w, int h, int stride, int radius) {
    std::vector<std::uint8_t> tmp(a.size());
    // Radius 4 averages 9 pixels. The sum is at most 255 times the span, so the quotient fits in a
    // byte.
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = &a[static_cast<std::size_t>(y) * stride];
            std::uint8_t* dst = &tmp[static_cast<std::size_t>(y) * stride];
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += src[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                dst[x] = static_cast<std::uint8_t>(sum / span);
                // The window slides by one: the entering pixel is added and the leaving one taken
                // off, so the cost per pixel does not grow with the radius. Clamped indices repeat
                // the edge pixels.
                sum += src[std::min(x + radius + 1, w - 1)] - src[std::max(x - radius, 0)];
            }
        }
        // Columns read the row result from tmp and write back to a, so a holds the blur after each
        // pass.
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            auto at = [&](int y) {
                return tmp[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * stride + x];
            };
            for (int y = -radius; y <= radius; ++y)
                sum += at(y);
            for (int y = 0; y < h; ++y) {
                a[static_cast<std::size_t>(y) * stride + x] = static_cast<std::uint8_t>(sum / span);
                sum += at(y + radius + 1) - at(y - radius);
            }
        }
    }
}

// Blurred silhouette of a premultiplied ARGB picture as an A8 surface.
SurfacePtr BlurredAlpha(const Image& img, int radius) {
    const int w = img.Width(), h = img.Height();
    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    // Cairo may pad A8 rows beyond w. The buffer uses the same stride, so one memcpy can move it
    // whole.
    const int stride = cairo_image_surface_get_stride(mask.get());
    std::vector<std::uint8_t> a(static_cast<std::size_t>(stride) * h, 0);
    img.Flush();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = img.Row(y);
        for (int x = 0; x < w; ++x)
            a[static_cast<std::size_t>(y) * stride + x] = row[x] >> 24;
    }
    BoxBlur(a, w, h, stride, radius);
    // Cairo requires a flush before its pixels are written directly and a dirty mark afterwards,
    // or it may use stale contents.
    cairo_surface_flush(mask.get());
    std::memcpy(cairo_image_surface_get_data(mask.get()), a.data(), a.size());
    cairo_surface_mark_dirty(mask.get());
    return mask;
}

void GroundShadow(cairo_t* cr, const SceneObject& o, const SceneStyle& style) {
    const double sw = o.w * o.scale;
    const double cx = o.x + sw * 0.07, cy = o.y - 1;
    // An object 100 wide after scaling gets radii 56 and 8.5; at 50 wide the vertical one would be
    // 4.25 and is raised to 6.
    const double rx = sw * 0.56, ry = std::max(6.0, sw * 0.085);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    PatternPtr g(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
    const Color& s = style.shadow;
    cairo_pattern_add_color_stop_rgba(g.get(), 0, s.r, s.g, s.b, style.shadowStrength * 1.1);
    cairo_pattern_add_color_stop_rgba(g.get(), 0.55, s.r, s.g, s.b, style.shadowStrength * 0.6);
    cairo_pattern_add_color_stop_rgba(g.get(), 1, s.r, s.g, s.b, 0);
    cairo_set_source(cr, g.get());
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawObject(const SceneObject& o, const SceneStyle& style, const ObjectLibrary& lib,
                cairo_t* target, const IRect& clip) {
    const ObjectKind* kind = lib.Find(o.kind);
    if (!kind)
        return;
    // Backdrops use no footprint, transform or shadow. The save and restore keep their context
    // changes from reaching later objects.
    if (o.role == Role::Backdrop) {
        cairo_save(target);
        Painter p(target, o.seed);
        kind->draw(p, o, style);
        cairo_restore(target);
        return;
    }
    const IRect fp = ObjectLibrary::Footprint(o, style, lib);
    const IRect area = fp.Intersect(clip);
    if (area.Empty())
        return;

    // The whole footprint is drawn even when only a corner lies in the clip. A silhouette cut at
    // the clip would blur differently along the cut, and a partial repaint would not match.
    Image body(fp.Width(), fp.Height());
    {
        CairoPtr cr = body.Context();
        // Moves the footprint's corner to the surface origin: with fp.x0 = 300, canvas x 310 lands
        // in column 10.
        cairo_translate(cr.get(), -fp.x0, -fp.y0);
        ObjectLibrary::ApplyTransform(cr.get(), o);
        Painter p(cr.get(), o.seed);
        kind->draw(p, o, style);
    }
    body.Flush();

    cairo_save(target);
    // Painting is confined to the footprint as well as the clip, so Footprint has to leave room
    // for the shadow offsets and blur used below.
    cairo_rectangle(target, area.x0, area.y0, area.Width(), area.Height());
    cairo_clip(target);
    const Color& s = style.shadow;
    if (o.shadow == ShadowKind::Ground) {
        GroundShadow(target, o, style);
        SurfacePtr cast = BlurredAlpha(body, 4);
        cairo_set_source_rgba(target, s.r, s.g, s.b, style.shadowStrength * 0.45);
        cairo_mask_surface(target, cast.get(), fp.x0 + 7, fp.y0 + 3);
    } else if (o.shadow == ShadowKind::Drop) {
        SurfacePtr cast = BlurredAlpha(body, 5);
        cairo_set_source_rgba(target, s.r, s.g, s.b, style.shadowStrength);
        cairo_mask_surface(target, cast.get(), fp.x0 + 8, fp.y0 + 10);
    }
    cairo_set_source_surface(target, body.Surface(), fp.x0, fp.y0);
    cairo_paint(target);
    cairo_restore(target);
}

}  // namespace

Image Renderer::Render(const std::vector<SceneObject>& objects, const SceneStyle& style) {
    Image img(style.width, style.height);
    RenderClip(objects, style, img, {0, 0, style.width, style.height});
    return img;
}

void Renderer::RenderClip(const std::vector<SceneObject>& objects, const SceneStyle& style,
                          Image& target, const IRect& clip) {
    const ObjectLibrary& lib = ObjectLibrary::Shared();
    CairoPtr cr = target.Context();
    // The clip is set before the grey paint, so a partial repaint wipes the old pixels inside it
    // and leaves the rest of the picture as it was.
    cairo_rectangle(cr.get(), clip.x0, clip.y0, clip.Width(), clip.Height());
    cairo_clip(cr.get());
    // The canvas under everything is opaque, so the background PNG has no holes.
    cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
    cairo_paint(cr.get());
    for (const SceneObject& o : objects) {
        if (o.hidden)
            continue;
        DrawObject(o, style, lib, cr.get(), clip);
    }
    cr.reset();
    target.Flush();
}

}  // namespace scenegen
