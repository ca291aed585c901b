#pragma once
// The fixed kind of ad of each placement, and the names events carry.

#include <string_view>

#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

inline constexpr int kPlacementCount = 21;

AdTypes PlacementAdType(PlacementId placement);
std::string_view PlacementName(PlacementId placement);
std::string_view AdTypeName(AdTypes type);
std::string_view AdShowResName(AdShowResTypes result);

}  // namespace quorvane::ads
