#pragma once
// Turns any two same-size pictures into a scene: the changed pixels are
// grouped into regions (connected pieces, merged when close), each region
// gets a padded convex outline and a patch cut from the second picture.

#include <filesystem>
#include <string>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/SceneFile.h"

namespace scenegen {

struct PairRules {
    int threshold = 24;    // a pixel changed when a channel differs by more than this
    int minPiece = 12;     // smaller connected pieces are noise
    double mergeGap = 24;  // pieces closer than this (px) are one difference
    double pad = 4;
};

class PairExtractor {
public:
    // `top` is the shared background, `bottom` the picture with the differences.
    static engine::Result<SceneData> Extract(const Image& top, const Image& bottom,
                                             const std::string& name, const PairRules& rules = {});
};

}  // namespace scenegen
