/*
 * Decides whether to ask for a rating, shows the stars and acts on the choice. Show consults
 * MayShow and, when refused, calls the hide callback straight away, so callers can continue either
 * way. Otherwise it records the showing, resets the controls and listens to the stars; Rate and
 * Cancel both end in Close, which reports the result, stops listening and runs the callback after
 * the hide. Saved values carry the limits from one session to the next.
 */
#include "src/ui/RateGameScreen.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/data/StoreLinks.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {
namespace {

constexpr std::int64_t kTicksPerHour = 3600 * engine::DateTime::kTicksPerSecond;

// Accepts only text that is a whole number from start to end: "12x", empty text or an overflowing
// value gives 0, which MayShow takes as no earlier showing.
std::int64_t ParseTicks(const std::string& text) {
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return ticks;
}

engine::DateTime UtcNow() {
    const auto* clock = DataContext::Current().clock;
    return clock ? clock->UtcNow() : engine::DateTime();
}

}  // namespace

void RateGameScreen::Wire() {
    if (CancelBtn) {
        CancelBtn->OnClick.Add(this, [this] { OnCancelClick(); });
    }
    if (rateBtn) {
        rateBtn->OnClickEvent.Add(this, [this] { OnRateClick(); });
    }
}

void RateGameScreen::OnDestroy() {
    KillDescrSeq();
    BaseScreen::OnDestroy();
}

void RateGameScreen::KillDescrSeq() {
    if (auto s = std::exchange(mDescrSeq, nullptr)) {
        s->Kill(false);
    }
}

// The checks run in order: first session, a rating already given, time since the last showing,
// then the number of showings. Nothing is saved here, so asking has no effect on the limits.
bool RateGameScreen::MayShow() {
    const DataContext& data = DataContext::Current();
    if (GlobalGameData::SessionsCount() == 1 &&
        GlobalGameData::RatePopupShowInFirstSession() != 1) {
        return false;
    }
    if (data.GetInt(SAVE_DATA_DONT_SHOW_AGAIN, -1) == 1) {
        return false;
    }
    const engine::DateTime now = UtcNow();
    std::int64_t last = ParseTicks(data.GetString(SAVE_DATA_24HOURS_CHECK, "0"));
    if (last <= 0) {
        // With no usable time saved, the last showing is taken to be 48 hours ago, so that a first
        // showing is not held back.
        last = now.Ticks() - 48 * kTicksPerHour;
    }
    // A time in the future (clock set back) gives negative hours: wait.
    const double hours =
        static_cast<double>(now.Ticks() - last) / static_cast<double>(kTicksPerHour);
    if (hours < kMinHoursBetween) {
        engine::Log::Info("[RateGameScreen] 24 hours check failed! hours left: {:.2f}",
                          kMinHoursBetween - hours);
        return false;
    }
    const int count = data.GetInt(SAVE_DATA_SHOW_COUNT, 0);
    engine::Log::Info("[RateGameScreen] show count: {}", count);
    return count < kMaxShowCount;
}

void RateGameScreen::Show(std::function<void()> onHideCallback) {
    if (!MayShow()) {
        if (onHideCallback) {
            onHideCallback();
        }
        return;
    }
    setScreenType();
    const DataContext& data = DataContext::Current();
    // Counted and saved on opening, so the showing uses up its turn even if the game is closed
    // before an answer.
    data.SetInt(SAVE_DATA_SHOW_COUNT, data.GetInt(SAVE_DATA_SHOW_COUNT, 0) + 1);
    data.SetString(SAVE_DATA_24HOURS_CHECK, UtcNow().ToTicksString());
    data.Save();
    if (auto* events = UIManager::Events()) {
        events->SendEvent__rate_us_popup_show(GlobalGameData::Level());
    }
    mStarsIndx = 0;
    mIsNative = false;
    closing_ = false;
    if (CancelBtn) {
        CancelBtn->SetInteractable(true);
    }
    KillDescrSeq();
    if (descrTextRT) {
        // A scale of zero hides the hint and also marks it as not yet shown; OnRateClick tests for
        // it.
        descrTextRT->SetLocalScale({0.f, 0.f});
    }
    if (rateButton) {
        // Disabled until a star is chosen; OnRateClick reads this state to tell whether there is a
        // rating.
        rateButton->SetInteractable(false);
    }
    showScreen([] { UIManager::ScreenShown("rate"); }, false);
    mHideCallback = std::move(onHideCallback);
    if (starsController) {
        // The reset comes before the subscriptions, so anything it sets off cannot reach the
        // handlers below.
        starsController->ResetAll();
        starsController->On5StarClickedEvent.Add(this, [this](int stars) { OnStarsChosen(stars); });
        starsController->OnStarAnimCompleteEvent.Add(this, [this] {
            // A star animation may end while the popup is closing, and must not enable the button
            // then.
            if (rateButton && !closing_) {
                rateButton->SetInteractable(true);
            }
        });
        starsController->LockBtns(false);
    }
}

void RateGameScreen::OnStarsChosen(int stars) {
    if (closing_) {
        return;
    }
    mStarsIndx = stars;
    if (rateButton) {
        rateButton->SetInteractable(true);
    }
}

void RateGameScreen::OnRateClick() {
    if (closing_ || !IsOpen()) {
        return;
    }
    // Presses arrive through the click source even while the button is disabled, so its state has
    // to be checked here. Without a button, a chosen star decides.
    const bool chosen = rateButton ? rateButton->Interactable() : mStarsIndx > 0;
    if (chosen) {
        const DataContext& data = DataContext::Current();
        // Any rating ends the popup for good, not just five stars; only five stars go on to the
        // store page.
        data.SetInt(SAVE_DATA_DONT_SHOW_AGAIN, 1);
        data.Save();
        if (mStarsIndx == 5) {
            if (CancelBtn) {
                CancelBtn->SetInteractable(false);
            }
            if (rateButton) {
                rateButton->SetInteractable(false);
            }
            if (auto page = StoreLinks::StorePageFromLink("market://details?id=" + applicationId)) {
                StoreLinks::Open(*page);
            } else {
                engine::Log::Error(
                    "[RateGameScreen] the application identifier is not a package name");
            }
            Close();
            engine::Log::Info("[RateGameScreen] IsNativePopupShowed: {}", mIsNative);
        } else {
            Close();
        }
        return;
    }
    // Rate before any star: the hint text pops in once and keeps pulsing.
    if (!descrTextRT || descrTextRT->LocalScale().x != 0.f) {
        return;
    }
    // A very quick second press can find the scale still at zero, so a pop already started is
    // stopped before a new one.
    KillDescrSeq();
    auto pop = engine::UiTweens::Scale(*descrTextRT, {1.f, 1.f}, 0.5f);
    pop->SetEase(engine::Ease::OutBack).SetUpdate(true);
    pop->OnComplete([this] {
        if (!descrTextRT) {
            return;
        }
        auto pulse = engine::UiTweens::Scale(*descrTextRT, {1.1f, 1.1f}, 0.5f);
        pulse->SetEase(engine::Ease::OutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true)
            .SetDecorative(true);
        // The pulse loops without end, so it takes over the handle through which KillDescrSeq can
        // stop it.
        mDescrSeq = pulse;
    });
    mDescrSeq = pop;
}

void RateGameScreen::OnCancelClick() {
    if (closing_ || !IsOpen()) {
        return;
    }
    // Cancel is reported as 0 stars, even if some had been picked.
    mStarsIndx = 0;
    mIsNative = false;
    Close();
}

void RateGameScreen::Close() {
    // Set before anything else, so that further presses and late star events are ignored during
    // the hide.
    closing_ = true;
    if (auto* events = UIManager::Events()) {
        events->SendEvent__rate_us(GlobalGameData::Level(), mStarsIndx, mIsNative);
    }
    if (starsController) {
        starsController->LockBtns(true);
        // Show subscribes each time it opens the popup, so without these removals the handlers
        // would remain from one showing to the next.
        starsController->On5StarClickedEvent.Remove(this);
        starsController->OnStarAnimCompleteEvent.Remove(this);
    }
    KillDescrSeq();
    hideScreen([this] {
        if (auto cb = std::exchange(mHideCallback, nullptr)) {
            cb();
        }
    });
}

}  // namespace quorvane::ui
