#pragma once
// The screens and popups the headless tour visits (`corvellan --headless --tour
// --screenshot DIR`), in order, each written as DIR/<name>.png. The tour starts once
// level 1 is in play ("level.png") and shows each stop over it.
//
// To add a screen, add one line to TourStops() in TourStops.cpp:
//     {"my_popup", [] { UIManager::ShowMyPopup(nullptr); }},
// `show` brings the screen up (callbacks may be empty: nobody presses anything);
// `hide` puts it away again; after it the tour closes every screen still open, so most
// popups need none. Give the screen the same name it reports as first shown.

#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// What some stops do to the level in play, wired by the game (empty: the stop does nothing).
struct TourContext {
    std::function<void()> endLessons;       // stops any lesson, giving play back
    std::function<void()> startHintLesson;  // the hint lesson on a difference still in play
    // A hint as the hint button gives one, the views magnified once its markers stand.
    std::function<void()> showHint;
    std::function<void(float)> zoomViews;  // both views at this zoom factor at once
};

struct TourStop {
    std::string name;            // DIR/<name>.png
    std::function<void()> show;  // brings the screen up over the level in play
    std::function<void()> hide;  // puts it away; empty: close every open popup
    double settleSeconds = 0.0;  // how long it settles before its picture; 0: the default
};

std::vector<TourStop> TourStops(const TourContext& context = {});

}  // namespace quorvane
