/*
 * Loads cairo at run time and defines functions under cairo's own names that forward to it.
 * Library opens the shared library once, Entry looks up one function in it and keeps the pointer,
 * and each global function below calls through its own Entry. Available must be asked, and must
 * have said true, before any of those functions is called, because a call that finds no library or
 * no such symbol ends the process. The loaded library and the found pointers are function-local
 * statics, so they are shared by all threads and set up on first use.
 */
#include "src/endless/CairoLibrary.h"

#include <cairo.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace quorvane::endless {

namespace {

// The soname the development package links against (libcairo2).
constexpr const char* kLibrary = "libcairo.so.2";

// The open result is kept whether it worked or not, so a failed load is not tried again and its
// error is not repeated. The language guarantees that threads arriving together wait for a single
// initialisation.
const std::optional<engine::SharedLibrary>& Library() {
    static const auto library = engine::SharedLibrary::Open(kLibrary, "[EndlessSceneMaker]");
    return library;
}

template <auto Declared>
auto Entry(const char* name) {
    using Pointer = decltype(Declared);
    // The symbol lookup runs on the first call only; later calls cost one check of an initialised
    // static. The name therefore matters only that first time.
    static const Pointer entry = [name] {
        Pointer bound = nullptr;
        // The order matters: Bind is reached only when the optional holds a library.
        if (!Library() || !Library()->Bind(name, bound)) {
            // Callers ask Available() first; reaching here is a programming error.
            engine::Log::Error("[EndlessSceneMaker] {} called without cairo", name);
            // There is no pointer to hand back, and returning null would only move the crash into
            // the caller, so the process stops with the missing name in the log.
            std::abort();
        }
        return bound;
    }();
    return entry;
}

}  // namespace

// The answer is fixed at the first call and does not change while the process runs. Only one
// symbol is tried here, so another missing one shows up at its own first call.
bool CairoLibrary::Available() {
    // Binds one entry the drawing always needs; a library that lacks it is unusable.
    static const bool available = [] {
        // The pointer is thrown away; only whether Bind succeeded counts. The forwarding function
        // finds its own copy through Entry.
        void (*destroy)(cairo_t*) = nullptr;
        return Library() && Library()->Bind("cairo_destroy", destroy);
    }();
    return available;
}

}  // namespace quorvane::endless

// The cairo functions the scene generator calls, each passed on to the library once
// loaded. The executable exports none of them, so the library's own calls stay inside it.
#define CAIRO_ENTRY(name) quorvane::endless::Entry<&::name>(#name)

void cairo_append_path(cairo_t* cr, const cairo_path_t* path) {
    return CAIRO_ENTRY(cairo_append_path)(cr, path);
}

// An open path is joined to the arc's start by a straight line; cairo_new_sub_path beforehand
// prevents that.
void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
    return CAIRO_ENTRY(cairo_arc)(cr, xc, yc, radius, angle1, angle2);
}

void cairo_arc_negative(cairo_t* cr, double xc, double yc, double radius, double angle1,
                        double angle2) {
    return CAIRO_ENTRY(cairo_arc_negative)(cr, xc, yc, radius, angle1, angle2);
}

// Clipping only ever narrows the current region, so callers widen it again through a cairo_save
// and cairo_restore pair.
void cairo_clip(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_clip)(cr);
}

// Keeps the path, so the same outline can still be filled or stroked after clipping.
void cairo_clip_preserve(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_clip_preserve)(cr);
}

void cairo_close_path(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_close_path)(cr);
}

// The copy is allocated inside the loaded library, so it must be released with cairo_path_destroy
// and not with the program's own free.
cairo_path_t* cairo_copy_path(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_copy_path)(cr);
}

// The context holds its own reference to the target, so the caller still owes a
// cairo_surface_destroy for the surface it made.
cairo_t* cairo_create(cairo_surface_t* target) {
    return CAIRO_ENTRY(cairo_create)(target);
}

void cairo_curve_to(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    return CAIRO_ENTRY(cairo_curve_to)(cr, x1, y1, x2, y2, x3, y3);
}

void cairo_destroy(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_destroy)(cr);
}

// dx and dy are both input and output: the distances passed in are overwritten.
void cairo_device_to_user_distance(cairo_t* cr, double* dx, double* dy) {
    return CAIRO_ENTRY(cairo_device_to_user_distance)(cr, dx, dy);
}

void cairo_fill(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_fill)(cr);
}

void cairo_fill_preserve(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_fill_preserve)(cr);
}

// The pattern is borrowed from the context; a caller that has not taken its own reference must not
// destroy it.
cairo_pattern_t* cairo_get_source(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_get_source)(cr);
}

// Failure comes back as a surface in an error state, not as null, so callers have to ask
// cairo_surface_status.
cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
    return CAIRO_ENTRY(cairo_image_surface_create)(format, width, height);
}

cairo_surface_t* cairo_image_surface_create_from_png(const char* filename) {
    return CAIRO_ENTRY(cairo_image_surface_create_from_png)(filename);
}

// Direct pixel access needs cairo_surface_flush before it and, after writing,
// cairo_surface_mark_dirty; otherwise cairo may work from stale contents.
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_image_surface_get_data)(surface);
}

int cairo_image_surface_get_height(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_image_surface_get_height)(surface);
}

// Rows may be padded, so pixel code must step by this many bytes and not by width times pixel
// size.
int cairo_image_surface_get_stride(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_image_surface_get_stride)(surface);
}

int cairo_image_surface_get_width(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_image_surface_get_width)(surface);
}

void cairo_line_to(cairo_t* cr, double x, double y) {
    return CAIRO_ENTRY(cairo_line_to)(cr, x, y);
}

void cairo_mask_surface(cairo_t* cr, cairo_surface_t* surface, double surface_x, double surface_y) {
    return CAIRO_ENTRY(cairo_mask_surface)(cr, surface, surface_x, surface_y);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
    return CAIRO_ENTRY(cairo_move_to)(cr, x, y);
}

void cairo_new_path(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_new_path)(cr);
}

void cairo_new_sub_path(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_new_sub_path)(cr);
}

void cairo_paint(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_paint)(cr);
}

void cairo_path_destroy(cairo_path_t* path) {
    return CAIRO_ENTRY(cairo_path_destroy)(path);
}

// The four pointers receive the bounds in user space; the path itself is left as it was.
void cairo_path_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2) {
    return CAIRO_ENTRY(cairo_path_extents)(cr, x1, y1, x2, y2);
}

void cairo_pattern_add_color_stop_rgb(cairo_pattern_t* pattern, double offset, double red,
                                      double green, double blue) {
    return CAIRO_ENTRY(cairo_pattern_add_color_stop_rgb)(pattern, offset, red, green, blue);
}

void cairo_pattern_add_color_stop_rgba(cairo_pattern_t* pattern, double offset, double red,
                                       double green, double blue, double alpha) {
    return CAIRO_ENTRY(cairo_pattern_add_color_stop_rgba)(pattern, offset, red, green, blue, alpha);
}

cairo_pattern_t* cairo_pattern_create_linear(double x0, double y0, double x1, double y1) {
    return CAIRO_ENTRY(cairo_pattern_create_linear)(x0, y0, x1, y1);
}

cairo_pattern_t* cairo_pattern_create_radial(double cx0, double cy0, double radius0, double cx1,
                                             double cy1, double radius1) {
    return CAIRO_ENTRY(cairo_pattern_create_radial)(cx0, cy0, radius0, cx1, cy1, radius1);
}

// Drops one reference; a context that uses the pattern as its source keeps it alive.
void cairo_pattern_destroy(cairo_pattern_t* pattern) {
    return CAIRO_ENTRY(cairo_pattern_destroy)(pattern);
}

void cairo_pattern_set_filter(cairo_pattern_t* pattern, cairo_filter_t filter) {
    return CAIRO_ENTRY(cairo_pattern_set_filter)(pattern, filter);
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
    return CAIRO_ENTRY(cairo_rectangle)(cr, x, y, width, height);
}

void cairo_restore(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_restore)(cr);
}

void cairo_rotate(cairo_t* cr, double angle) {
    return CAIRO_ENTRY(cairo_rotate)(cr, angle);
}

// Each save needs its matching cairo_restore on the same context.
void cairo_save(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_save)(cr);
}

void cairo_scale(cairo_t* cr, double sx, double sy) {
    return CAIRO_ENTRY(cairo_scale)(cr, sx, sy);
}

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
    return CAIRO_ENTRY(cairo_select_font_face)(cr, family, slant, weight);
}

void cairo_set_font_size(cairo_t* cr, double size) {
    return CAIRO_ENTRY(cairo_set_font_size)(cr, size);
}

void cairo_set_line_cap(cairo_t* cr, cairo_line_cap_t line_cap) {
    return CAIRO_ENTRY(cairo_set_line_cap)(cr, line_cap);
}

void cairo_set_line_join(cairo_t* cr, cairo_line_join_t line_join) {
    return CAIRO_ENTRY(cairo_set_line_join)(cr, line_join);
}

void cairo_set_line_width(cairo_t* cr, double width) {
    return CAIRO_ENTRY(cairo_set_line_width)(cr, width);
}

void cairo_set_operator(cairo_t* cr, cairo_operator_t op) {
    return CAIRO_ENTRY(cairo_set_operator)(cr, op);
}

// The context takes its own reference, so the caller may destroy its pattern straight afterwards.
void cairo_set_source(cairo_t* cr, cairo_pattern_t* source) {
    return CAIRO_ENTRY(cairo_set_source)(cr, source);
}

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
    return CAIRO_ENTRY(cairo_set_source_rgb)(cr, red, green, blue);
}

void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
    return CAIRO_ENTRY(cairo_set_source_rgba)(cr, red, green, blue, alpha);
}

void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
    return CAIRO_ENTRY(cairo_set_source_surface)(cr, surface, x, y);
}

void cairo_show_text(cairo_t* cr, const char* utf8) {
    return CAIRO_ENTRY(cairo_show_text)(cr, utf8);
}

// The text belongs to the library and must not be freed.
const char* cairo_status_to_string(cairo_status_t status) {
    return CAIRO_ENTRY(cairo_status_to_string)(status);
}

void cairo_stroke(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_stroke)(cr);
}

void cairo_stroke_preserve(cairo_t* cr) {
    return CAIRO_ENTRY(cairo_stroke_preserve)(cr);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_surface_destroy)(surface);
}

void cairo_surface_flush(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_surface_flush)(surface);
}

void cairo_surface_mark_dirty(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_surface_mark_dirty)(surface);
}

cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
    return CAIRO_ENTRY(cairo_surface_status)(surface);
}

// A failed write is reported only through the returned status.
cairo_status_t cairo_surface_write_to_png(cairo_surface_t* surface, const char* filename) {
    return CAIRO_ENTRY(cairo_surface_write_to_png)(surface, filename);
}

void cairo_translate(cairo_t* cr, double tx, double ty) {
    return CAIRO_ENTRY(cairo_translate)(cr, tx, ty);
}
