#pragma once
// One promoted game as the screens show it. The picture is the PNG taken from the
// game's image bundle (checked as a PNG of sane size), or none.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/crosspromo/GameElementStates.h"

namespace quorvane::modules::crosspromo {

struct CrossPromoGameData {
    std::optional<std::vector<std::uint8_t>> UsedSprite;
    std::string GameName;
    std::string StoreUrl;  // the checked https store page
    std::string PackageName;
    int RewardType = 0;  // 0: hints
    int RewardCount = 0;
    GameElementStates GameStatus = GameElementStates::NotInstalled;
};

}  // namespace quorvane::modules::crosspromo
