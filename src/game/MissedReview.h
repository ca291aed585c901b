#pragma once
// What the review after a lost or abandoned level shows: every difference the
// player did not find, with its copy and circle place in both views. The
// references read as null once the scene is gone.

#include <string>
#include <vector>

#include "engine/core/Node.h"

class HOGameHiddenItem;

namespace quorvane {

// How the level ended without a win; the review's button leads where that ending goes.
enum class MissedReviewReason { TimeUp = 0, Abandoned = 1 };

struct MissedReview {
    struct Difference {
        std::string name;
        engine::Ref<HOGameHiddenItem> topItem, bottomItem;
        engine::Ref<HOGameHiddenItem> topCircle, bottomCircle;
    };

    MissedReviewReason reason = MissedReviewReason::TimeUp;
    // In scene order.
    std::vector<Difference> missed;
};

}  // namespace quorvane
