#pragma once
// A cairo gradient pattern owned RAII-style, built with chained colour stops:
//   Gradient::Linear(0, top, 0, bottom).Stop(0, light).Stop(1, dark)

#include <cairo.h>

#include <memory>

#include "tools/uiart/Color.h"

namespace uiart {

class Gradient {
public:
    static Gradient Linear(double x0, double y0, double x1, double y1);
    static Gradient Radial(double cx, double cy, double r0, double r1);

    Gradient&& Stop(double offset, const Color& color) &&;
    Gradient& Stop(double offset, const Color& color) &;

    cairo_pattern_t* Get() const { return pattern_.get(); }

private:
    struct Deleter {
        void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
    };
    explicit Gradient(cairo_pattern_t* pattern) : pattern_(pattern) {}

    std::unique_ptr<cairo_pattern_t, Deleter> pattern_;
};

}  // namespace uiart
