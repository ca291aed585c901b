#pragma once
// Builds the sliding banner along the bottom edge of a full screen.

#include "engine/core/Node.h"
#include "engine/render/TextureCache.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::crosspromo {

class CrossPromoPauseScreenBanner;

class CrossPromoBannerBuilder {
public:
    // Null when the configuration keeps the banner off.
    static CrossPromoPauseScreenBanner* Build(const ui::UiKit& kit, engine::Node& screen,
                                              engine::TextureCache* textures);
};

}  // namespace quorvane::modules::crosspromo
