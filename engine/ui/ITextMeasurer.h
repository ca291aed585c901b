#pragma once
// Measures text in pixels at a pixel size: what text layout needs from fonts.

#include <string_view>

namespace engine {

struct FontMetrics {
    float ascent = 0.f;    // pixels above the baseline
    float descent = 0.f;   // pixels below it (positive)
    float lineSkip = 0.f;  // baseline to baseline
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual float Width(int pixelSize, bool bold, std::string_view utf8) = 0;
    virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
};

}  // namespace engine
