/*
 * Runs one rewarded-ad request from lock to answer as a coroutine. TryWatch starts it on this
 * behaviour, while TryWatchCoroutine can be awaited directly. Whatever is set up before the first
 * wait is undone after the last one, and the caller hears the result only then.
 */
#include "src/ads/TryWatchRewardAd.h"

#include <algorithm>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"

namespace quorvane::ads {

void TryWatchRewardAd::TryWatch(IAdPreloader* preloader, PlacementId needPlacement,
                                std::function<void(bool)> complete) {
    StartTask(TryWatchCoroutine(preloader, needPlacement, std::move(complete)));
}

engine::Task TryWatchRewardAd::TryWatchCoroutine(IAdPreloader* preloader, PlacementId needPlacement,
                                                 std::function<void(bool)> complete) {
    // Only requests with an element are matched; ones with a null preloader are merely counted and
    // may overlap.
    if (preloader && std::find(running_.begin(), running_.end(), preloader) != running_.end()) {
        engine::Log::Info("[TryWatchRewardAd] already waiting for this element's ad");
        if (complete) {
            complete(false);
        }
        co_return;
    }
    if (preloader) {
        running_.push_back(preloader);
        preloader->Lock();
        preloader->HideUI();
        preloader->ShowPreloader();
    } else {
        ++nullRunning_;
    }
    if (screenBlocker_) {
        screenBlocker_(true);
    }
    // A failed check is followed by a wait, the fourth included, so with no ad ready about four
    // seconds pass before the final check.
    for (int check = 0; check < kReadyChecks; ++check) {
        if (ads_.AdIsReady(needPlacement, true)) {
            break;
        }
        co_await engine::WaitRealSeconds(1.f);
    }
    bool result = false;
    if (ads_.AdIsReady(needPlacement, false)) {
        engine::Completion<AdShowResTypes> shown;
        ads_.ShowAd(needPlacement, shown.Callback());
        co_await shown.Wait();
        result = IsCompletedView(shown.Value());
    }
    if (screenBlocker_) {
        screenBlocker_(false);
    }
    if (preloader) {
        preloader->HidePreloader();
        preloader->ShowUI();
        preloader->Unlock();
        // Removed before complete runs, so the callback can ask again for the same element.
        std::erase(running_, preloader);
    } else {
        --nullRunning_;
    }
    if (complete) {
        complete(result);
    }
}

}  // namespace quorvane::ads
