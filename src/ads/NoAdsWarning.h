#pragma once
// Tells the player that no video can be shown now ("key_no_internet_panel_no_ads"): on the
// internet checker's strip while there is a checker, else through `fallback`.

#include <functional>

#include "src/services/IInternetButtons.h"

namespace quorvane::ads {

inline constexpr const char* kNoAdsTextKey = "key_no_internet_panel_no_ads";

// `checker` is asked at each warning (it may be gone by then); either may be empty.
std::function<void()> MakeNoAdsWarning(std::function<IInternetButtons*()> checker,
                                       std::function<void()> fallback);

}  // namespace quorvane::ads
