// shotprobe FILE --rect X0 Y0 X1 Y1 --colour RRGGBB [--tolerance T] [--min-share S]
//           [--absent RRGGBB]...
// The rectangle is in fractions of the picture (0,0 top left). Exit 0 when at least
// S of the rectangle's pixels lie within T (per channel) of the colour and no pixel of
// the whole picture lies within T of an --absent colour; 1 with a line saying why.
#include <cairo.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Checks length and digits first because strtoul alone would also take a sign, leading blanks or a
// 0x prefix. "ff8000" becomes 255, 128, 0; on failure out is left as it was.
bool ParseHex(const std::string& text, Rgb& out) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return false;
    }
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
    out = {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
           static_cast<int>(v & 0xff)};
    return true;
}

// All three channels must be within the tolerance, limit included: at 24, a red difference of 24
// matches and one of 25 does not, however close green and blue are.
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the colours of a screenshot region"};
    std::string file;
    std::vector<double> rect;
    std::string colourText;
    std::vector<std::string> absentTexts;
    int tolerance = 24;
    double minShare = 0.01;
    app.add_option("file", file, "PNG to check")->required();
    // Exactly four values are enforced here, which is what lets the code below index rect[0] to
    // rect[3] without a check.
    app.add_option("--rect", rect, "X0 Y0 X1 Y1 in fractions of the picture")
        ->expected(4)
        ->required();
    app.add_option("--colour", colourText, "RRGGBB expected inside the rectangle")->required();
    app.add_option("--tolerance", tolerance, "per-channel distance that still matches");
    app.add_option("--min-share", minShare, "share of the rectangle that must match");
    app.add_option("--absent", absentTexts, "RRGGBB that must not appear anywhere");
    CLI11_PARSE(app, argc, argv);

    Rgb colour;
    // Colours are parsed before the picture is opened. A bad one exits with 2, while an unreadable
    // picture or a failed check exits with 1.
    if (!ParseHex(colourText, colour)) {
        std::fprintf(stderr, "shotprobe: bad colour %s\n", colourText.c_str());
        return 2;
    }
    std::vector<Rgb> absent;
    for (const auto& t : absentTexts) {
        Rgb c;
        if (!ParseHex(t, c)) {
            std::fprintf(stderr, "shotprobe: bad colour %s\n", t.c_str());
            return 2;
        }
        absent.push_back(c);
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create_from_png(file.c_str()));
    // A failed load still yields a surface object, so its status is tested, not the pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "shotprobe: cannot read %s\n", file.c_str());
        return 1;
    }
    cairo_surface_flush(surface.get());
    const int w = cairo_image_surface_get_width(surface.get());
    const int h = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Cairo stores these pixels as 32-bit words in native byte order with red in bits 16 to 23.
    // Copying the bytes into an integer and shifting therefore works on either endianness and
    // needs no aligned pointer cast. The top byte is dropped.
    const auto pixel = [&](int x, int y) {
        uint32_t v;
        std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&v));
        return Rgb{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                   static_cast<int>(v & 0xff)};
    };

    // Runs over the whole picture before the rectangle is looked at and stops at the first hit, so
    // an absent colour fails the check even when the share would have been met.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (const Rgb& a : absent) {
                if (Near(pixel(x, y), a, tolerance)) {
                    std::fprintf(stderr, "shotprobe: %s has a pixel of an absent colour at %d,%d\n",
                                 file.c_str(), x, y);
                    return 1;
                }
            }
        }
    }

    // Fractions are cut down to whole pixels and clamped to the picture, so the reads below stay
    // inside it. The right and bottom edges are exclusive: 0.25 to 0.5 of a width of 200 covers
    // columns 50 to 99.
    const int x0 = std::clamp(static_cast<int>(rect[0] * w), 0, w);
    const int y0 = std::clamp(static_cast<int>(rect[1] * h), 0, h);
    const int x1 = std::clamp(static_cast<int>(rect[2] * w), 0, w);
    const int y1 = std::clamp(static_cast<int>(rect[3] * h), 0, h);
    long total = 0;
    long matching = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ++total;
            matching += Near(pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    // A rectangle that covers no pixel counts as share 0, which avoids dividing by zero and fails
    // any positive minimum.
    const double share = total > 0 ? static_cast<double>(matching) / static_cast<double>(total) : 0;
    if (share < minShare) {
        std::fprintf(stderr, "shotprobe: %s: %.4f of the region is %s, below %.4f\n", file.c_str(),
                     share, colourText.c_str(), minShare);
        return 1;
    }
    std::printf("shotprobe: %s: %.4f of the region is %s\n", file.c_str(), share,
                colourText.c_str());
    return 0;
}
