#pragma once
// Small synthetic scenes and pictures for the scene generator's tests.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tools/scenegen/lib/SceneFile.h"

namespace scenegen::testing {

// A fresh folder under the system temp dir, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("scenegen_" + tag + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline Image Solid(int w, int h, double r, double g, double b) {
    Image img(w, h);
    CairoPtr cr = img.Context();
    cairo_set_source_rgb(cr.get(), r, g, b);
    cairo_paint(cr.get());
    cr.reset();
    img.Flush();
    return img;
}

inline void FillRect(Image& img, int x, int y, int w, int h, double r, double g, double b) {
    CairoPtr cr = img.Context();
    cairo_set_source_rgb(cr.get(), r, g, b);
    cairo_rectangle(cr.get(), x, y, w, h);
    cairo_fill(cr.get());
    cr.reset();
    img.Flush();
}

// The fixture scenes' picture: 200 x 150 of one warm colour.
inline Image FixtureBackground() {
    return Solid(200, 150, 0.9, 0.85, 0.7);
}

// A difference that paints an opaque square of colour at (x, y) over the fixture
// background, with a seamless patch, outlined by the square grown by `pad` pixels.
inline Difference SquareDifference(const std::string& name, int x, int y, int size, double pad,
                                   double r, double g, double b) {
    const Image top = FixtureBackground();
    Image bottom = top.Clone();
    FillRect(bottom, x, y, size, size, r, g, b);
    ChangeMask m;
    m.box = {x, y, x + size, y + size};
    m.on.assign(static_cast<std::size_t>(size) * size, 1);
    m.count = size * size;
    auto patch = DifferenceMath::Patch(top, bottom, m);
    Difference d;
    d.name = name;
    d.change = "recoloured";
    d.box = patch.box;
    d.patch = std::move(patch.image);
    d.outline = {{x - pad, y - pad},
                 {x + size + pad, y - pad},
                 {x + size + pad, y + size + pad},
                 {x - pad, y + size + pad}};
    d.centre = {x + size / 2.0, y + size / 2.0};
    return d;
}

inline SceneData TwoSquareScene() {
    SceneData s;
    s.name = "fixture";
    s.theme = "test";
    s.width = 200;
    s.height = 150;
    s.background = FixtureBackground();
    s.differences.push_back(SquareDifference("red_square", 20, 20, 30, 4, 0.8, 0.2, 0.2));
    s.differences.push_back(SquareDifference("blue_square", 120, 80, 30, 4, 0.2, 0.3, 0.8));
    return s;
}

}  // namespace scenegen::testing
