#pragma once
// The review of a level's scene: the differences still to be found, in scene order.

#include "src/game/MissedReview.h"

class HOGameSceneManager;

namespace quorvane {

class MissedReviewBuilder {
public:
    static MissedReview FromScene(const HOGameSceneManager& scene, MissedReviewReason reason);
};

}  // namespace quorvane
