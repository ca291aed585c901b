/*
 * Maps the ad enums to the strings used for them, and each placement to its kind of ad. Placements
 * go through one table indexed by the enum value, with a bounds check in Row; the two smaller
 * enums use switches. Unknown values give a fallback and no error. The returned views point at
 * string literals, so they stay valid for the whole run.
 */
#include "src/ads/AdsTypeNames.h"

#include <array>

namespace quorvane::ads {

namespace {

struct PlacementRow {
    std::string_view name;
    AdTypes type;
};

// Row order must follow PlacementId, as nothing checks the names: Hint is 8, so it reads the ninth
// row. Too many rows fail to compile, but too few leave blank rows at the end.
constexpr std::array<PlacementRow, kPlacementCount> kPlacements{{
    {"banner", AdTypes::Banner},
    {"start_level_start", AdTypes::Interstitial},
    {"game_restart", AdTypes::Interstitial},
    {"game_next_level_before", AdTypes::Interstitial},
    {"game_next_level", AdTypes::Interstitial},
    {"pause_restart", AdTypes::Interstitial},
    {"pause_resume", AdTypes::Interstitial},
    {"Add_Time", AdTypes::Rewarded},
    {"Hint", AdTypes::Rewarded},
    {"BoosterAddTime", AdTypes::Rewarded},
    {"BoosterRemoveTimer", AdTypes::Rewarded},
    {"RemoveAdPopup", AdTypes::Rewarded},
    {"HintForAd", AdTypes::Rewarded},
    {"AddTimeForAd", AdTypes::Rewarded},
    {"RemoveTimerForAd", AdTypes::Rewarded},
    {"HintX3ForAd", AdTypes::Rewarded},
    {"AddTimeX3ForAd", AdTypes::Rewarded},
    {"RemoveTimerX3ForAd", AdTypes::Rewarded},
    {"GamePlayHint", AdTypes::Rewarded},
    {"GamePlayAddTime", AdTypes::Rewarded},
    {"GamePlayRemoveTimer", AdTypes::Rewarded},
}};

const PlacementRow* Row(PlacementId placement) {
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge index and 21 equals
    // the size, so both yield null.
    auto i = static_cast<std::size_t>(placement);
    return i < kPlacements.size() ? &kPlacements[i] : nullptr;
}

}  // namespace

AdTypes PlacementAdType(PlacementId placement) {
    const PlacementRow* row = Row(placement);
    // An unknown placement counts as rewarded.
    return row ? row->type : AdTypes::Rewarded;
}

std::string_view PlacementName(PlacementId placement) {
    const PlacementRow* row = Row(placement);
    return row ? row->name : std::string_view{};
}

std::string_view AdTypeName(AdTypes type) {
    switch (type) {
        case AdTypes::Rewarded:
            return "Rewarded";
        case AdTypes::Interstitial:
            return "Interstitial";
        case AdTypes::Banner:
            return "Banner";
    }
    return {};
}

std::string_view AdShowResName(AdShowResTypes result) {
    switch (result) {
        case AdShowResTypes::ClickAndWatch:
            return "ClickAndWatch";
        case AdShowResTypes::Watched:
            return "Watched";
        case AdShowResTypes::Canceled:
            return "Canceled";
        case AdShowResTypes::Clicked:
            return "Clicked";
        case AdShowResTypes::NotReady:
            return "NotReady";
    }
    return {};
}

}  // namespace quorvane::ads
