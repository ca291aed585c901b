#pragma once
// Where a promoted game stands for this player, from the stored flags alone.

namespace quorvane::modules::crosspromo {

enum class GameElementStates {
    NotInstalled = 0,
    InstalledAndWaitForReward = 1,
    InstalledAndRewardRecieved = 2
};

}  // namespace quorvane::modules::crosspromo
