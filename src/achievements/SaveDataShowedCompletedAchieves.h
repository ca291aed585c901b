#pragma once
// The completed stages the player has already seen on the achievements screen,
// stored as {"AchievesList": [{"AchieveType": int, "Stage": int}, …]}.

#include <vector>

#include "engine/core/Json.h"

namespace quorvane::modules::achieves {

struct SaveDataShowedCompletedAchieves {
    struct Achieve {
        int AchieveType = 0;
        int Stage = 0;  // 1-based
        friend bool operator==(const Achieve&, const Achieve&) = default;
    };
    std::vector<Achieve> AchievesList;

    bool Contains(int type, int stage) const {
        for (const Achieve& a : AchievesList) {
            if (a.AchieveType == type && a.Stage == stage) {
                return true;
            }
        }
        return false;
    }
};

ENGINE_JSON_RECORD(SaveDataShowedCompletedAchieves::Achieve, AchieveType, Stage)
ENGINE_JSON_RECORD(SaveDataShowedCompletedAchieves, AchievesList)

}  // namespace quorvane::modules::achieves
