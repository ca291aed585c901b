/*
 * Stands in for the partners of play with objects that log calls in public fields and take their
 * answers from public fields. Callbacks run inside the call that supplied them, except where a
 * hold flag or the time-up offer parks them until the test lets them go, so a test rarely needs to
 * step frames. Answers are read when the callback fires, not when the request is made. PlayFakes
 * puts the ones the play controller takes on a single node and fills the controller's dependencies
 * from them.
 */
#pragma once
// Scriptable fakes of everything play and the level loop talk to besides the
// scene: ads, the rewarded-ad helper, game events, achievements, tutorial, the
// hint offer panel, consent, the daily hint, the rate popup and the screens of
// play. Each records what it was asked; answers are fields a test sets. They are
// behaviours so a test can put them in a game tree for RootDI to find.

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "src/achievements/IAchievesTriggers.h"
#include "src/ads/IAdPreloader.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/ITryWatchRewardAd.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/app/IDailyHintManager.h"
#include "src/app/IGDPRManager.h"
#include "src/game/HOGamePlayController.h"
#include "src/game/IHintOfferPanel.h"
#include "src/game/IPlayScreens.h"
#include "src/game/tutorial/ITutorialManager.h"
#include "src/services/IInternetButtons.h"
#include "src/services/IInternetChecker.h"
#include "src/ui/IRateGameScreen.h"

namespace test_support {

using quorvane::ads::AdShowResTypes;
using quorvane::ads::PlacementId;

// Interstitials: ready for the placements in `ready`; a show ends with `result`, at once or,
// with `holdShows`, when the test calls EndShow().
class FakeAdsManager final : public engine::Behaviour, public quorvane::ads::IAdsManager {
public:
    std::vector<PlacementId> ready;
    AdShowResTypes result = AdShowResTypes::Watched;
    bool holdShows = false;
    std::vector<PlacementId> shown;
    std::vector<std::string> banner;  // "show" / "hide" in order

    bool AdIsReady(PlacementId placement, bool) override {
        // Nothing is ready while a show is open, even a listed placement. Showing does not use up
        // an entry, so the same placement is ready again after EndShow().
        return !nowShow_ && std::find(ready.begin(), ready.end(), placement) != ready.end();
    }
    void ShowAd(PlacementId placement, std::function<void(AdShowResTypes)> complete) override {
        // Recorded without consulting `ready`, so a show that was started without a readiness
        // check appears here too.
        shown.push_back(placement);
        nowShow_ = true;
        // Held and immediate shows both pass through this slot and EndShow(). It keeps one
        // callback: a second ShowAd during a held show replaces the first one's.
        pending_ = std::move(complete);
        if (!holdShows) {
            EndShow();
        }
    }
    void EndShow() {
        // The flag and the slot are cleared before the callback runs, so the callback sees no show
        // open and may start another. Calling EndShow() with nothing pending does nothing.
        nowShow_ = false;
        if (auto cb = std::exchange(pending_, nullptr)) {
            cb(result);
        }
    }
    bool NowShow() const override { return nowShow_; }
    void ShowBannerAd() override { banner.push_back("show"); }
    void HideBannerAd() override { banner.push_back("hide"); }

private:
    bool nowShow_ = false;
    std::function<void(AdShowResTypes)> pending_;
};

// Rewarded ads: each request takes the next of `answers` (none left: no reward), at once or,
// with `holdRequests`, when the test calls Answer(). The preloader is locked from the request
// until the answer, as the real helper does.
class FakeRewardAd final : public engine::Behaviour, public quorvane::ads::ITryWatchRewardAd {
public:
    // Used from the front: with {true, false}, the first answered request is rewarded, the second
    // is not, and neither is a third, since the queue has run out.
    std::deque<bool> answers;
    bool holdRequests = false;
    std::vector<PlacementId> asked;

    void TryWatch(quorvane::ads::IAdPreloader* preloader, PlacementId placement,
                  std::function<void(bool)> complete) override {
        asked.push_back(placement);
        // The preloader is optional; a request without one is still queued and answered.
        if (preloader) {
            preloader->Lock();
        }
        pending_.push_back({preloader, std::move(complete)});
        if (!holdRequests) {
            Answer();
        }
    }
    // True while at least one held request has not been answered.
    bool Waiting() const { return !pending_.empty(); }
    void Answer() {
        if (pending_.empty()) {
            return;
        }
        // Requests are answered oldest first. The entry is moved out and popped before its
        // callback runs, so the callback may call TryWatch again without disturbing the queue.
        auto [preloader, complete] = std::move(pending_.front());
        pending_.pop_front();
        bool reward = false;
        if (!answers.empty()) {
            reward = answers.front();
            answers.pop_front();
        }
        // Unlocked before the callback, which therefore finds the element free again and can lock
        // it anew.
        if (preloader) {
            preloader->Unlock();
        }
        complete(reward);
    }

private:
    std::deque<std::pair<quorvane::ads::IAdPreloader*, std::function<void(bool)>>> pending_;
};

// Game events by builder name, in order; finish reports kept whole.
class RecordingEvents final : public engine::Behaviour,
                              public quorvane::analytics::IGameEventsAnalytics {
public:
    // One list for every event, so a test can check the order across kinds. Some entries carry
    // arguments, joined by colons or spaces.
    std::vector<std::string> names;
    std::vector<LevelFinishValues> finishes, lateFinishes;
    std::vector<DailyChallengeLevelFinishValues> stageFinishes, lateStageFinishes;

    // Compares whole entries, arguments included: Count("rate_us") does not find "rate_us:4".
    std::size_t Count(const std::string& name) const {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    void SendEvent__ab_group_main(quorvane::analytics::AbGroupEventType,
                                  std::string_view) override {
        names.push_back("ab_group_main");
    }
    void SendEvent__game_started(std::string_view, std::string_view, std::string_view,
                                 std::string_view) override {
        names.push_back("game_started");
    }
    void SendEvent__session(int, int) override { names.push_back("session"); }
    void SendEvent_user_props_debug() override { names.push_back("user_props_debug"); }
    void SendEvent__game_start_level() override { names.push_back("game_start_level"); }
    // The arguments are dropped; a test can check that the event was sent and where in the order,
    // not its values.
    void SendEvent__level_start(int, int, int, std::string_view, int) override {
        names.push_back("level_start");
    }
    void SendEvent__game_complete_level() override { names.push_back("game_complete_level"); }
    void SendEvent__game_fail_level() override { names.push_back("game_fail_level"); }
    void SendEvent__game_complete_step(std::string_view, int) override {
        names.push_back("game_complete_step");
    }
    void SendEvent__tutorial_level(int, int, std::string_view) override {
        names.push_back("tutorial_level");
    }
    void SendEvent__level_state(quorvane::analytics::LevelStateTypes s) override {
        // Any state other than pause is written as resume.
        names.push_back(s == quorvane::analytics::LevelStateTypes::pause ? "level_state pause"
                                                                         : "level_state resume");
    }
    void SendEvent__activity(quorvane::analytics::ActivityTypes) override {
        names.push_back("activity");
    }
    void SendEvent__level_finish(const LevelFinishValues& v) override {
        names.push_back("level_finish");
        finishes.push_back(v);
    }
    void SendEvent__rate_us_popup_show(int) override { names.push_back("rate_us_popup_show"); }
    void SendEvent__rate_us(int, int rate_result, bool) override {
        // Only the result is kept: a rate_result of 4 gives "rate_us:4".
        names.push_back("rate_us:" + std::to_string(rate_result));
    }
    void SendEvent__popup_show(quorvane::analytics::PopupShowTypes type,
                               quorvane::analytics::PopupShowStatus status) override {
        // Enums are written as their numbers, type first and then status, so reordering the
        // enumerators changes the text that tests compare with.
        names.push_back("popup_show:" + std::to_string(static_cast<int>(type)) + ":" +
                        std::to_string(static_cast<int>(status)));
    }
    void SendEvent__settings(quorvane::analytics::SettingsTypes type,
                             quorvane::analytics::SettingsStatus status) override {
        // The type is a number but the status a word; anything except `on` reads as off.
        names.push_back("settings:" + std::to_string(static_cast<int>(type)) +
                        (status == quorvane::analytics::SettingsStatus::on ? ":on" : ":off"));
    }
    void SendEvent__cross_promotion(quorvane::analytics::CrossPromotionStatus status,
                                    quorvane::analytics::CrossPromotionPlacement placement,
                                    quorvane::analytics::CrossPromotionShowReason reason,
                                    std::string_view game_id, std::string_view reward_name,
                                    int rewardcount) override {
        // Six fields in parameter order: status 0, placement 1, reason 2, game "g", reward "r" and
        // count 3 give "cross_promotion:0:1:2:g:r:3".
        names.push_back("cross_promotion:" + std::to_string(static_cast<int>(status)) + ":" +
                        std::to_string(static_cast<int>(placement)) + ":" +
                        std::to_string(static_cast<int>(reason)) + ":" + std::string(game_id) +
                        ":" + std::string(reward_name) + ":" + std::to_string(rewardcount));
    }
    void SendEventLate__level_finish(const LevelFinishValues& v) override {
        // The prefix keeps late reports out of Count("level_finish"), just as their values go to a
        // separate list.
        names.push_back("late level_finish");
        lateFinishes.push_back(v);
    }
    void SendEvent__daily_challenges_level_finish(
        const DailyChallengeLevelFinishValues& v) override {
        names.push_back("daily_challenges_level_finish");
        stageFinishes.push_back(v);
    }
    void SendEventLate__daily_challenges_level_finish(
        const DailyChallengeLevelFinishValues& v) override {
        names.push_back("late daily_challenges_level_finish");
        lateStageFinishes.push_back(v);
    }
    struct StageStart {
        // A copy, because the event passes a string_view whose text may be gone by the time the
        // test looks.
        std::string level_name;
        bool today_level = false;
        int day = 0, month = 0, year = 0, progress = 0, stage_number = 0;
        bool fromChallengesScreen = false;
    };
    std::vector<StageStart> stageStarts;
    void SendEvent__daily_challenges_level_start(std::string_view level_name, bool today_level,
                                                 int day, int month, int year, int progress,
                                                 int stage_number,
                                                 bool fromChallengesScreen) override {
        names.push_back("daily_challenges_level_start");
        // Filled by position, so the order must match StageStart's fields. Several neighbours are
        // ints, and swapping two of them would still compile.
        stageStarts.push_back({std::string(level_name), today_level, day, month, year, progress,
                               stage_number, fromChallengesScreen});
    }
    void SendEvent__check_internet_popup(int level, bool connection) override {
        // For level 12 without a connection this gives "check_internet_popup 12 offline".
        names.push_back("check_internet_popup " + std::to_string(level) +
                        (connection ? " online" : " offline"));
    }
    void SendEvent__achievements_screen_enter(std::string_view type) override {
        names.push_back("achievements_screen_enter " + std::string(type));
    }
    void SendEvent__daily_challenges_screen_enter(std::string_view type) override {
        names.push_back("daily_challenges_screen_enter " + std::string(type));
    }
    void SendEvent__daily_challenges_tutorial_show(
        int stage, quorvane::analytics::PopupShowStatus status) override {
        // Every status other than show is written as close.
        names.push_back(
            "daily_challenges_tutorial_show " + std::to_string(stage) +
            (status == quorvane::analytics::PopupShowStatus::show ? " show" : " close"));
    }
    void SendEvent__achievement_receive(std::string_view type, int total, int stage,
                                        int overall) override {
        // Total, stage and overall follow the type in that order: type "x" with 10, 2 and 5 gives
        // "achievement_receive x 10 2 5".
        names.push_back("achievement_receive " + std::string(type) + " " + std::to_string(total) +
                        " " + std::to_string(stage) + " " + std::to_string(overall));
    }
};

// Writes each trigger as its method name without the "Trigger" prefix, followed by a space and the
// argument if there is one, so that TriggerDifferencesTotal(3) becomes "DifferencesTotal 3". The
// order of calls is kept. The completion time is not a trigger and stays out of the list.
class RecordingAchieves final : public engine::Behaviour,
                                public quorvane::modules::achieves::IAchievesTriggers {
public:
    std::vector<std::string> calls;
    // Stays -1 until a time is set, which tells "never set" from a time of 0 seconds; a later call
    // overwrites an earlier one.
    int levelCompleteSecs = -1;
    void TriggerCheckRetention() override { calls.push_back("CheckRetention"); }
    void TriggerLevelsTotal() override { calls.push_back("LevelsTotal"); }
    void TriggerAnyLevelsWithMistakes() override { calls.push_back("AnyLevelsWithMistakes"); }
    void TriggerUseNHintsTotal() override { calls.push_back("UseNHintsTotal"); }
    void TriggerUseNHintsInOneLevel(int n) override {
        calls.push_back("UseNHintsInOneLevel " + std::to_string(n));
    }
    void TriggerLevelsWithHints() override { calls.push_back("LevelsWithHints"); }
    void TriggerLevelsWithoutHints() override { calls.push_back("LevelsWithoutHints"); }
    void TriggerAnyLevelsWithoutMistakes() override { calls.push_back("AnyLevelsWithoutMistakes"); }
    void TriggerDifferencesTotal(int n) override {
        calls.push_back("DifferencesTotal " + std::to_string(n));
    }
    void SetLevelCompleteSecs(int secs) override { levelCompleteSecs = secs; }
};

// Counts starts and ends independently and runs no tutorial steps, so an end without a start is
// counted as well.
class RecordingTutorial final : public engine::Behaviour, public quorvane::ITutorialManager {
public:
    int starts = 0, ends = 0;
    void StartTutor() override { ++starts; }
    void EndTutor() override { ++ends; }
};

// Counts level starts, level ends and offer requests, and gives every request the same `answer`
// until the test changes it.
class FakeHintOffer final : public engine::Behaviour, public quorvane::IHintOfferPanel {
public:
    ShowRes answer = ShowRes::None;
    int levelStarts = 0, levelEnds = 0, requests = 0;
    void OnNewLevelStarted() override { ++levelStarts; }
    void OnLevelEnded() override { ++levelEnds; }
    void OnSuccessMove(std::function<void(ShowRes)> onShow) override {
        ++requests;
        // Answered before OnSuccessMove returns, so the caller's follow-up runs nested inside its
        // own request.
        onShow(answer);
    }
};

// Consent that is given at once. The show type is ignored, and showing does not change `inited`; a
// test that starts with it false has to set it itself.
class FakeGDPR final : public engine::Behaviour, public quorvane::IGDPRManager {
public:
    bool inited = true;
    int shows = 0;
    bool Inited() const override { return inited; }
    void ShowGDPR(quorvane::GDPRShowTypes, std::function<void(bool)> acceptRes) override {
        ++shows;
        acceptRes(true);
    }
};

// Only counts how often it was initialised; no hint is granted.
class FakeDailyHint final : public engine::Behaviour, public quorvane::IDailyHintManager {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

// A rate popup that closes the moment it opens, so the flow behind it goes straight on.
class FakeRateGameScreen final : public engine::Behaviour, public quorvane::ui::IRateGameScreen {
public:
    int shows = 0;
    void Show(std::function<void()> onHide) override {
        ++shows;
        onHide();
    }
};

// The internet checker, scripted: SetOnline() answers as a probe would (registered buttons
// follow it); the panel's texts are recorded.
class ScriptedInternet final : public engine::Behaviour,
                               public quorvane::IInternetChecker,
                               public quorvane::IInternetButtons {
public:
    // Writing this directly changes later answers but leaves registered buttons as they are;
    // SetOnline() does both.
    bool online = true;
    std::vector<std::string> warnings;

    void SetOnline(bool on) {
        online = on;
        for (auto& btn : btns) {
            // The list holds references that turn empty when a button is destroyed; those are
            // skipped here and dropped at the next UnregisterButton().
            if (btn) {
                btn->SetInteractable(on);
            }
        }
    }
    bool Registered(const engine::Button& btn) const {
        // Identity is by address, so two buttons with equal settings are still different entries.
        return std::ranges::any_of(btns, [&](const auto& b) { return b.Get() == &btn; });
    }
    bool InternetAvailable() const override { return online; }
    void CheckInternetConnectionImmediate(std::function<void(bool)> callback) override {
        callback(online);
    }
    void RegisterButton(engine::Button& btn) override {
        // Registering twice keeps one entry, but the button is still brought in line with the
        // current connection state each time.
        if (!Registered(btn)) {
            btns.emplace_back(btn);
        }
        btn.SetInteractable(online);
    }
    void UnregisterButton(engine::Button& btn) override {
        // Besides the given button, this clears out entries whose button no longer exists.
        std::erase_if(btns, [&](const auto& b) { return !b || b.Get() == &btn; });
        // Once released, a button no longer follows the connection and becomes pressable, even if
        // the checker is offline.
        btn.SetInteractable(true);
    }
    void RegisterBoosterButton(quorvane::IInternetBoosterButton&) override {}
    void UnregisterBoosterButton(quorvane::IInternetBoosterButton&) override {}
    void ShowWarningPanel(const std::string& warningText) override {
        warnings.push_back(warningText);
    }

private:
    std::vector<engine::Ref<engine::Button>> btns;
};

// A preloader that counts its locks (the pressed element stays locked until the result).
class CountingPreloader final : public quorvane::ads::IAdPreloader {
public:
    int locks = 0, unlocks = 0;
    // Locks are balanced by count: after two locks, one unlock still leaves it locked. The hide
    // and show calls in between are not recorded.
    bool Locked() const { return locks > unlocks; }
    void Lock() override { ++locks; }
    void HideUI() override {}
    void ShowPreloader() override {}
    void HidePreloader() override {}
    void ShowUI() override {}
    void Unlock() override { ++unlocks; }
};

// The screens of play without pictures: popups answer from fields, the time-up offer keeps
// its button callback so a test can press a button.
class FakePlayScreens final : public engine::Behaviour, public quorvane::IPlayScreens {
public:
    // Given to every quit prompt at once, so set it before the code under test opens the prompt.
    quorvane::QuitBtnTypes quitAnswer = quorvane::QuitBtnTypes::ReturnBtn;
    bool startScreenShowing = false;
    int stageShows = 0, lockShows = 0, pauseShows = 0, addTimeHides = 0;
    bool addTimeShowing = false;
    CountingPreloader addTimePreloader, hintPreloader;

    void ShowStageUIAnim() override { ++stageShows; }
    // Reports hidden at once, as there is no animation to wait for.
    void HideStageUIAnim(std::function<void()> hidden) override { hidden(); }
    void UpdateStageUI() override {}
    std::function<void()> whilePaused;  // what the player changes in the options
    void ShowOptionsPause(std::function<void()> closed) override {
        ++pauseShows;
        // Runs before `closed`, so whatever it changes is already in place when play resumes.
        if (whilePaused) {
            whilePaused();
        }
        closed();
    }
    void QuitGameScreenShow(std::function<void(quorvane::QuitBtnTypes)> answer) override {
        answer(quitAnswer);
    }
    void ShowMissClickLockScreen(std::function<void()> complete) override {
        ++lockShows;
        complete();
    }
    void AddTimeScreenShow(std::function<void(quorvane::AddTimeBtnTypes)> onBtnClick) override {
        addTimeShowing = true;
        // Kept rather than answered: the offer stays up until PressAddTime() or
        // AddTimeScreenHide().
        addTimeCallback_ = std::move(onBtnClick);
    }
    void AddTimeScreenHide(std::function<void()> hidden) override {
        ++addTimeHides;
        // The stored callback is left in place, but with this flag off PressAddTime() refuses to
        // use it.
        addTimeShowing = false;
        hidden();
    }
    // Points at a member, so the pointer is good only as long as this object lives; its lock
    // counts can be read from the field.
    quorvane::ads::IAdPreloader* AddTimeScreenPreloader() override { return &addTimePreloader; }
    quorvane::ads::IAdPreloader* HintButtonPreloader() override { return &hintPreloader; }
    bool IsStartScreenShowing() const override { return startScreenShowing; }

    // Every review of missed differences asked for; with `holdReview` it stays up until
    // GoOnFromReview(), otherwise the player goes on at once.
    std::vector<quorvane::MissedReview> reviews;
    bool holdReview = false;
    void ShowMissedReview(const quorvane::MissedReview& review,
                          std::function<void()> done) override {
        reviews.push_back(review);
        // Stored before the hold is checked, so held and immediate reviews finish along the same
        // path.
        reviewDone_ = std::move(done);
        if (!holdReview) {
            GoOnFromReview();
        }
    }
    // The review's button; false if no review waits.
    bool GoOnFromReview() {
        // Taken out before it runs, so it may ask for another review, and a second press for the
        // same review returns false.
        auto cb = std::exchange(reviewDone_, nullptr);
        if (!cb) {
            return false;
        }
        cb();
        return true;
    }

    // Presses a button of the time-up offer that is showing; false if none is.
    bool PressAddTime(quorvane::AddTimeBtnTypes button) {
        // Both are needed: a hidden offer still has its callback, and a pressed one has lost it.
        if (!addTimeShowing || !addTimeCallback_) {
            return false;
        }
        auto cb = addTimeCallback_;  // the ad button leaves the offer up and may be pressed again
        // For the other buttons the offer is closed before the callback runs; clearing it
        // afterwards would wipe out an offer that the callback itself opens.
        if (button != quorvane::AddTimeBtnTypes::AdsBtn) {
            addTimeShowing = false;
            addTimeCallback_ = nullptr;
        }
        cb(button);
        return true;
    }

private:
    std::function<void(quorvane::AddTimeBtnTypes)> addTimeCallback_;
    std::function<void()> reviewDone_;
};

// One of each fake of play on one node, and the play controller's wiring with them.
struct PlayFakes {
    // These stay null until AddTo() is called. They are plain pointers to behaviours that live on
    // the node, so use them only while the node still has them.
    FakeAdsManager* ads = nullptr;
    FakeRewardAd* reward = nullptr;
    RecordingEvents* events = nullptr;
    RecordingAchieves* achieves = nullptr;
    RecordingTutorial* tutorial = nullptr;
    FakeHintOffer* hintOffer = nullptr;
    FakePlayScreens* screens = nullptr;

    void AddTo(engine::Node& node, bool withScreens = true) {
        ads = &node.AddBehaviour<FakeAdsManager>();
        reward = &node.AddBehaviour<FakeRewardAd>();
        events = &node.AddBehaviour<RecordingEvents>();
        achieves = &node.AddBehaviour<RecordingAchieves>();
        tutorial = &node.AddBehaviour<RecordingTutorial>();
        hintOffer = &node.AddBehaviour<FakeHintOffer>();
        // Pass false when the test brings its own screens. `screens` then stays null, and Deps()
        // should be given a `playScreens`.
        if (withScreens) {
            screens = &node.AddBehaviour<FakePlayScreens>();
        }
    }
    // `playScreens` null: the fake screens.
    HOGamePlayController::Deps Deps(quorvane::IDLCLoader* loader,
                                    quorvane::IPlayScreens* playScreens = nullptr) const {
        // Copies the pointers as they are now, so call AddTo() first; a call made earlier would
        // hand the controller nulls. A given `playScreens` wins over the fake even when both
        // exist.
        return {.tutorManager = tutorial,
                .dlcLoader = loader,
                .screens = playScreens ? playScreens : screens,
                .ads = ads,
                .rewardAd = reward,
                .events = events,
                .achieves = achieves,
                .hintOffer = hintOffer};
    }
};

}  // namespace test_support
