#pragma once
// Every configured achievement's progress, in configuration (display) order.

#include <vector>

#include "src/achievements/AchievementsData.h"

namespace quorvane::modules::achieves {

struct AchievementsModel {
    std::vector<AchievementsData> Achieves;

    AchievementsData* Find(AchieveTypes type) {
        for (AchievementsData& a : Achieves) {
            if (a.AchieveType == type) {
                return &a;
            }
        }
        return nullptr;
    }
};

}  // namespace quorvane::modules::achieves
