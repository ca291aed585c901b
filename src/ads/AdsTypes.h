#pragma once
// Where an ad is asked for, its kind, and how showing it ended. The numbers are
// part of the game events and of stored pacing state: never renumber.

namespace quorvane::ads {

enum class AdTypes { Rewarded = 0, Interstitial = 1, Banner = 2 };

// ClickAndWatch and Watched count as a completed view (a rewarded placement grants its reward).
enum class AdShowResTypes {
    ClickAndWatch = 0,
    Watched = 1,
    Canceled = 2,
    Clicked = 3,
    NotReady = 4
};

enum class PlacementId {
    banner = 0,
    start_level_start = 1,
    game_restart = 2,
    game_next_level_before = 3,
    game_next_level = 4,
    pause_restart = 5,
    pause_resume = 6,
    Add_Time = 7,
    Hint = 8,
    BoosterAddTime = 9,
    BoosterRemoveTimer = 10,
    RemoveAdPopup = 11,
    HintForAd = 12,
    AddTimeForAd = 13,
    RemoveTimerForAd = 14,
    HintX3ForAd = 15,
    AddTimeX3ForAd = 16,
    RemoveTimerX3ForAd = 17,
    GamePlayHint = 18,
    GamePlayAddTime = 19,
    GamePlayRemoveTimer = 20,
};

inline bool IsCompletedView(AdShowResTypes res) {
    return res == AdShowResTypes::ClickAndWatch || res == AdShowResTypes::Watched;
}

}  // namespace quorvane::ads
