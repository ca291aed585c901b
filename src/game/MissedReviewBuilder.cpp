/*
 * Turns a level scene into a list of unfound differences by walking its active items and pairing
 * each with its counterpart and circles through the shared id.
 */
#include "src/game/MissedReviewBuilder.h"

#include "src/game/HOGameSceneManager.h"

namespace quorvane {

MissedReview MissedReviewBuilder::FromScene(const HOGameSceneManager& scene,
                                            MissedReviewReason reason) {
    MissedReview review;
    review.reason = reason;
    for (HOGameHiddenItem* top : scene.ActiveItemsInSearch()) {
        if (!top || top->IsFounded()) {
            continue;
        }
        MissedReview::Difference d;
        d.name = top->itemName;
        d.topItem = engine::Ref<HOGameHiddenItem>(top);
        // The first hidden item with the same id wins; with no match bottomItem stays unset and
        // the difference is still listed.
        for (HOGameHiddenItem* bottom : scene.HiddenItems()) {
            if (bottom && bottom->id == top->id) {
                d.bottomItem = engine::Ref<HOGameHiddenItem>(bottom);
                break;
            }
        }
        // Index 0 belongs to the top view and 1 to the bottom.
        auto circles = scene.GetCirclePlacesByID(top->id);
        d.topCircle = engine::Ref<HOGameHiddenItem>(circles[0]);
        d.bottomCircle = engine::Ref<HOGameHiddenItem>(circles[1]);
        review.missed.push_back(std::move(d));
    }
    return review;
}

}  // namespace quorvane
