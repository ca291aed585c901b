#pragma once
// Builds the promotion's widgets on the screens: the sliding banner along the bottom
// edge of a full screen, and the start/pause screen's button and the settings banner
// that open the list.

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/TextureCache.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::crosspromo {

class CrossPromoPauseScreenBanner;
class CrossPromoPauseScreenBtn;
class CrossPromoSettingsBanner;

class CrossPromoBannerBuilder {
public:
    // Null when the configuration keeps the banner off.
    static CrossPromoPauseScreenBanner* Build(const ui::UiKit& kit, engine::Node& screen,
                                              engine::TextureCache* textures,
                                              analytics::CrossPromotionPlacement place =
                                                  analytics::CrossPromotionPlacement::start_window);
    // Round buttons of `size` at `anchor` (the pivot too) + `position`; null when off.
    static CrossPromoPauseScreenBtn* BuildPauseScreenBtn(const ui::UiKit& kit, engine::Node& parent,
                                                         engine::Vec2 anchor, float size,
                                                         engine::Vec2 position);
    static CrossPromoSettingsBanner* BuildSettingsBanner(const ui::UiKit& kit, engine::Node& parent,
                                                         engine::Vec2 anchor, float size,
                                                         engine::Vec2 position);
};

}  // namespace quorvane::modules::crosspromo
