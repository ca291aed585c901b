// shotdiff A.png B.png [--tolerance T]
// Prints how many pixels differ by more than T in any channel, the largest difference
// and the bounding box of the differing pixels. Exit 0 when none differ, 1 when some do,
// 2 when a picture cannot be read or the sizes differ.
#include <cairo.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Lets unique_ptr release the surface on every return path; error surfaces go through it too.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface Load(const std::string& file) {
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    // Cairo reports a failed load through an error surface, not a null pointer, so the status has
    // to be asked for. Callers then only test for null.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compares two screenshots pixel by pixel"};
    std::string fileA, fileB;
    int tolerance = 0;
    app.add_option("a", fileA, "first PNG")->required();
    app.add_option("b", fileB, "second PNG")->required();
    app.add_option("--tolerance", tolerance, "per-channel difference still counted as equal");
    CLI11_PARSE(app, argc, argv);

    Surface a = Load(fileA), b = Load(fileB);
    if (!a || !b) {
        std::fprintf(stderr, "shotdiff: cannot read %s\n", (!a ? fileA : fileB).c_str());
        return 2;
    }
    const int w = cairo_image_surface_get_width(a.get());
    const int h = cairo_image_surface_get_height(a.get());
    if (w != cairo_image_surface_get_width(b.get()) ||
        h != cairo_image_surface_get_height(b.get())) {
        std::fprintf(stderr, "shotdiff: sizes differ\n");
        return 2;
    }
    // Rows are stepped by each picture's own stride in bytes, which may be larger than w * 4.
    const int strideA = cairo_image_surface_get_stride(a.get());
    const int strideB = cairo_image_surface_get_stride(b.get());
    const unsigned char* da = cairo_image_surface_get_data(a.get());
    const unsigned char* db = cairo_image_surface_get_data(b.get());
    long differing = 0;
    int largest = 0;
    // Starts as an inside-out box, so the first differing pixel sets all four edges through min
    // and max.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            // The largest difference of the four bytes decides: 3, 0, 12, 0 gives 12, which is
            // equal at tolerance 12 and different at 11.
            for (int c = 0; c < 4; ++c) {
                worst = std::max(worst, std::abs(da[y * strideA + x * 4 + c] -
                                                 db[y * strideB + x * 4 + c]));
            }
            if (worst > tolerance) {
                ++differing;
                largest = std::max(largest, worst);
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (differing == 0) {
        std::printf("same\n");
        return 0;
    }
    // The box corners are inclusive. For 5 differing pixels in 200 x 100 the share is 0.025 %; w
    // is cast first so that w * h is not multiplied as int.
    std::printf("%ld pixels differ (%.3f %%), largest difference %d, within %d,%d-%d,%d\n",
                differing, 100.0 * static_cast<double>(differing) / (static_cast<double>(w) * h),
                largest, x0, y0, x1, y1);
    return 1;
}
