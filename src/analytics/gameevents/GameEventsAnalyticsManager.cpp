/*
 * Builds game events, queues them and hands them to the analytics providers, and keeps some of
 * them on disk until the next start. A builder fills a JSON object, EventData normalises it, and
 * AddEvent puts it on a process-wide queue that SendPass empties on the main thread. The Late
 * builders write to the key-value store instead, and Init puts those events back on the queue.
 * SetupDI must run before Init gets going: it supplies the providers, and a pass without providers
 * would empty the queue to nobody. Until Init has run, events simply wait.
 */
#include "src/analytics/gameevents/GameEventsAnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "src/analytics/ThreadSafeQueue.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::analytics::gameevents {

ENGINE_JSON_RECORD(GameEventsAnalyticsManager::EventDataLate, EventName, Parameters,
                   AdditionalParams)

namespace {

using json = nlohmann::json;
using EventData = GameEventsAnalyticsManager::EventData;

// State shared by the static builders, which have no object to hold it. It outlives a single
// manager, so events raised before one exists, or after it is destroyed, stay queued for the next.
// The default thread id matches no running thread, so before SetupDI no caller is taken for the
// main thread.
struct State {
    std::atomic<GameEventsAnalyticsManager*> instance{nullptr};
    std::atomic<std::thread::id> mainThread{};
    ThreadSafeQueue<EventData> queue;
    // Guards sLastAvailabeCheck only; the instance pointer and thread id are atomics.
    std::mutex throttleMutex;
    // For each placement, the time of the last unsuccessful availability event that was let
    // through. The transparent comparison allows a lookup by string_view without building a
    // string.
    std::map<std::string, engine::DateTime, std::less<>> sLastAvailabeCheck;
};

// Created on first use, which the language makes safe across threads and which avoids depending on
// the order of static initialisation.
State& S() {
    static State state;
    return state;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

// Gives parameters one spelling whatever the caller wrote: keys are lowered, and text values are
// lowered with spaces turned into underscores. {"Placement": "Main Menu"} becomes {"placement":
// "main_menu"}. Numbers, booleans and nested values pass unchanged, and input that is not an
// object gives an empty object. Keys that differ only in case collapse into one, and the last
// visited wins.
json NormaliseParameters(const json& in) {
    json out = json::object();
    if (!in.is_object()) {
        return out;
    }
    for (const auto& [key, value] : in.items()) {
        std::string k = Lower(key);
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // Currency is the exception and is raised to upper case, so usd becomes USD. The test
            // uses the lowered key, so Currency matches too.
            std::string v = k == "currency" ? Upper(text) : Lower(text);
            std::ranges::replace(v, ' ', '_');
            out[k] = std::move(v);
        } else {
            out[k] = value;
        }
    }
    return out;
}

// Milder than NormaliseParameters: text is lowered, but spaces stay and currency gets no special
// case, so "Group A" becomes "group a".
json NormaliseAdditional(const json& in) {
    json out = json::object();
    if (in.is_object()) {
        for (const auto& [key, value] : in.items()) {
            out[Lower(key)] =
                value.is_string() ? json(Lower(value.get_ref<const std::string&>())) : value;
        }
    }
    return out;
}

// The kinds of ad the reports know; any other kind is sent as empty text.
std::string AdTypeText(std::string_view adType) {
    // Lowered before comparing, so Rewarded and REWARDED both give rewarded.
    std::string lower = Lower(adType);
    if (lower == "rewarded" || lower == "interstitial" || lower == "banner") {
        return lower;
    }
    return {};
}

// Leaves a key out altogether when its text is empty, instead of sending an empty value. EventData
// later lowers what is added here, so a creative id "AbC 1" is reported as "abc_1".
void AddNetworkAndCreative(json& p, std::string_view networkName, std::string_view creativeId) {
    if (!networkName.empty()) {
        p["networkname"] = networkName;
    }
    if (!creativeId.empty()) {
        p["creative_id"] = creativeId;
    }
}

// The none case yields empty text, and LevelFinishParams does not add the key for it. With no
// default branch, the compiler can warn when a new enumerator is not handled.
std::string_view VideoAdsLevelSaveText(LevelFinishVideAdsLevelSaveTypes v) {
    switch (v) {
        case LevelFinishVideAdsLevelSaveTypes::time_up:
            return "time_up";
        case LevelFinishVideAdsLevelSaveTypes::bomb:
            return "bomb";
        case LevelFinishVideAdsLevelSaveTypes::time_up_and_bomb:
            return "time_up/bomb";
        case LevelFinishVideAdsLevelSaveTypes::none:
            break;
    }
    return {};
}

// Builds the parameters for both the immediate and the saved level finish. Some report keys differ
// from the field names: played_levels_count goes out as level_count and continue_cnt as continue,
// so renaming a field must not change the key.
json LevelFinishParams(const LevelFinishEventArgs& a) {
    json p = json::object();
    p["level_number"] = a.level_number;
    p["level_loop"] = a.level_loop;
    p["result"] = Name(a.result);
    p["time"] = a.time;
    p["progress"] = a.progress;
    p["hints_find"] = a.hints_find;
    p["miss_click_rate"] = a.miss_click_rate;
    p["level_name"] = a.level_name;
    p["level_diff"] = a.level_diff;
    p["level_count"] = a.played_levels_count;
    p["continue"] = a.continue_cnt;
    p["reason"] = Name(a.reason);
    p["hintoffer_show_count"] = a.hintoffer_show_count;
    p["timeoffer_show_count"] = a.timeoffer_show_count;
    p["removetimeroffer_show_count"] = a.removetimeroffer_show_count;
    // The key is present only when a save by video took place; its absence stands for none.
    if (a.video_ads_level_save != LevelFinishVideAdsLevelSaveTypes::none) {
        p["video_ads_level_save"] = VideoAdsLevelSaveText(a.video_ads_level_save);
    }
    // Keys are numbered from 1, so index 0 gives top_wrong_name_1 and top_wrong_count_1. The
    // number of keys follows the list, and an empty list adds none.
    for (std::size_t i = 0; i < a.top_wrong_images.size(); ++i) {
        p[fmt::format("top_wrong_name_{}", i + 1)] = a.top_wrong_images[i].name;
        p[fmt::format("top_wrong_count_{}", i + 1)] = a.top_wrong_images[i].count;
    }
    // The list itself may be absent; absent and empty both add no keys. Two items give last_item_1
    // and last_item_2.
    if (a.not_found_items) {
        for (std::size_t j = 0; j < a.not_found_items->size(); ++j) {
            p[fmt::format("last_item_{}", j + 1)] = (*a.not_found_items)[j];
        }
    }
    return p;
}

// Shared by the immediate and the saved daily finish. The day is keyed as date here, while the
// daily start event has a key named day.
json DailyChallengeFinishParams(const DailyChallengeLevelFinishEventArgs& a) {
    json p = json::object();
    p["level_name"] = a.level_name;
    p["date"] = a.date;
    p["month"] = a.month;
    p["year"] = a.year;
    p["today_level"] = a.today_level;
    p["stage_number"] = a.stage_number;
    p["result"] = Name(a.result);
    p["time"] = a.time;
    p["progress"] = a.progress;
    p["hints_find"] = a.hints_find;
    p["miss_click_rate"] = a.miss_click_rate;
    p["continue"] = a.continue_cnt;
    p["reason"] = Name(a.reason);
    p["hintoffer_show_count"] = a.hintoffer_show_count;
    return p;
}

// Shared by the immediate and the saved watch event, so the two cannot drift apart. An ad type
// outside the known three still adds the key, with empty text.
json VideoAdsWatchParams(std::string_view ad_type, std::string_view placement, int level_number,
                         int level_loop, std::string_view level_name, int played_levels_count,
                         int level_diff, std::string_view result, std::string_view networkName,
                         std::string_view creativeId, bool connection) {
    json p = json::object();
    p["ad_type"] = AdTypeText(ad_type);
    p["placement"] = placement;
    p["level_number"] = level_number;
    p["level_name"] = level_name;
    p["level_count"] = played_levels_count;
    p["level_diff"] = level_diff;
    // ClickAndWatch is reported as Clicked, which EventData then lowers to clicked. The comparison
    // is exact; any other result is passed on as given.
    p["result"] = result == "ClickAndWatch" ? std::string_view("Clicked") : result;
    p["connection"] = connection;
    // Only a positive loop number is reported; for 0 the key is missing.
    if (level_loop > 0) {
        p["level_loop"] = level_loop;
    }
    AddNetworkAndCreative(p, networkName, creativeId);
    return p;
}

// Read from the current context at each call and possibly null, so callers check it before use.
engine::KeyValueStore* Store() {
    return DataContext::Current().store;
}

// Uses the context's clock when there is one, which lets time be controlled from outside, and the
// system clock otherwise.
engine::DateTime UtcNow() {
    const engine::IClock* clock = DataContext::Current().clock;
    return clock ? clock->UtcNow() : engine::SystemClock().UtcNow();
}

}  // namespace

// Both parameter sets are normalised on construction, so builders may use any letter case. The
// player's groups are read at this moment and replace any ab_group_main passed in; with no groups,
// the passed value stays. An event that waits in the queue or on disk thus carries the groups from
// when it was built.
GameEventsAnalyticsManager::EventData::EventData(GameEventsNames name, json parameters,
                                                 json additionalParams)
    : EventName(name),
      Parameters(NormaliseParameters(parameters)),
      AdditionalParams(NormaliseAdditional(additionalParams)) {
    const std::string& groups = GlobalGameData::AvailableCohortGroupString();
    if (!groups.empty()) {
        AdditionalParams["ab_group_main"] = Lower(groups);
    }
}

// Null before SetupDI has claimed the slot and after the owner's OnDestroy.
GameEventsAnalyticsManager* GameEventsAnalyticsManager::Instance() {
    return S().instance;
}

// The key contains the enumerator's number, so 7 gives save_data_events_late_event_7. Those
// numbers outlive the run: renumbering GameEventsNames would make events saved earlier unreadable
// or unfindable.
std::string GameEventsAnalyticsManager::LateEventKey(GameEventsNames name) {
    return fmt::format("save_data_events_late_event_{}", static_cast<int>(name));
}

// Keeps the providers as bare pointers, so they must stay alive while events are sent. Only the
// first manager claims the instance slot, and the thread that claims it becomes the main thread
// AddEvent compares against.
void GameEventsAnalyticsManager::SetupDI(
    std::vector<IGameEventsAnalyticsProvider*> analyticsElems) {
    mAnalyticsElems = std::move(analyticsElems);
    GameEventsAnalyticsManager* none = nullptr;
    if (S().instance.compare_exchange_strong(none, this)) {
        S().mainThread = std::this_thread::get_id();
    }
}

// Returns once Init has called back or the token is cancelled. Cancelling ends only the waiting;
// the started routine carries on.
engine::Task GameEventsAnalyticsManager::InitService(engine::CancellationToken token) {
    // Shared: the routine belongs to this behaviour and may outlive a cancelled wait.
    auto done = std::make_shared<bool>(false);
    StartTask(Init([done] { *done = true; }));
    while (!*done && !token.IsCancellationRequested()) {
        co_await engine::NextFrame();
    }
}

// Starts sending. The saved events must be restored before the first pass, because SendPass
// deletes the saved copy of each event name it sends: a level_finish already waiting in the queue
// would otherwise erase the saved one unread. There is no wait between setting mInited and the
// restore, so a frame update cannot slip in between.
engine::Task GameEventsAnalyticsManager::Init(std::function<void()> complete) {
    co_await engine::NextFrame();
    mInited = true;
    // These are the events that have a Late builder. A new Late builder needs its name here, or
    // its saved event would never be restored.
    for (auto name : {GameEventsNames::video_ads_watch, GameEventsNames::level_finish,
                      GameEventsNames::daily_challenges_level_finish}) {
        RestoreLateEvent(name);
    }
    SendPass();
    if (complete) {
        complete();
    }
}

// Moves one saved event from the store to the queue. It pushes directly and does not call
// AddEvent, so nothing is sent until Init has restored all the names.
void GameEventsAnalyticsManager::RestoreLateEvent(GameEventsNames name) {
    engine::KeyValueStore* store = Store();
    const std::string key = LateEventKey(name);
    if (!store || !store->HasKey(key)) {
        return;
    }
    // Read first, since the key is deleted before the text is parsed. Text that turns out
    // unreadable is therefore gone for good and is not retried at each start.
    const std::string text = store->GetString(key);
    // Deleted before it is sent: a crash after this point loses the event rather
    // than sending it twice. If the delete did not reach the disk, it stays unsent.
    if (!store->DeleteKey(key)) {
        engine::Log::Error("[GameEventsAnalyticsManager::Init] late event {} kept, not sent",
                           GameEventName(name));
        return;
    }
    (void)store->Save();
    auto late = engine::json::ReadRecord<EventDataLate>(text);
    // The stored number must match the name whose key it was found under; a mismatch counts as
    // unreadable.
    if (!late || late->EventName != static_cast<int>(name)) {
        engine::Log::Error("[GameEventsAnalyticsManager::Init] unreadable late event {} dropped",
                           GameEventName(name));
        return;
    }
    json parameters = json::object();
    json additional = json::object();
    // Empty text is how AddEventLate stores an empty parameter set, so it is valid and leaves an
    // empty object. Text that is present but is not a JSON object drops the event.
    if (!late->Parameters.empty()) {
        auto parsed = engine::json::Parse(late->Parameters);
        if (!parsed || !parsed->is_object()) {
            engine::Log::Error(
                "[GameEventsAnalyticsManager::Init] unreadable late event {} dropped",
                GameEventName(name));
            return;
        }
        parameters = std::move(*parsed);
    }
    // Unlike the parameters, unreadable additional data does not drop the event; it goes out with
    // the current groups only.
    if (!late->AdditionalParams.empty()) {
        auto parsed = engine::json::Parse(late->AdditionalParams);
        if (parsed && parsed->is_object()) {
            additional = std::move(*parsed);
        }
    }
    // The constructor normalises again, which changes nothing in data already normalised, and
    // attaches the groups of the current run.
    EventData event(name, std::move(parameters));
    // The groups stored with the event are the ones the player had when it happened.
    // Kept in a local: the loop over items() would outlive a temporary.
    const json groups = NormaliseAdditional(additional);
    // Stored values overwrite those just attached: with group b now and group a stored, the event
    // reports a. If none were stored, the current groups remain.
    for (const auto& [k, v] : groups.items()) {
        event.AdditionalParams[k] = v;
    }
    S().queue.Push(std::move(event));
}

// Picks up what other threads have queued since the last pass.
void GameEventsAnalyticsManager::Update() {
    SendPass();
}

// Clears the slot only if this manager holds it, so destroying a second manager does not unhook
// the first. The queue is left alone, and events still in it wait for the next manager.
void GameEventsAnalyticsManager::OnDestroy() {
    GameEventsAnalyticsManager* self = this;
    S().instance.compare_exchange_strong(self, nullptr);
}

// Empties the queue in order and gives each event to all the providers before taking the next.
// Before Init has run it does nothing, so early events are kept and not lost.
void GameEventsAnalyticsManager::SendPass() {
    // A provider raising an event while being called leaves it queued for this same loop.
    if (!mInited || mSending) {
        return;
    }
    mSending = true;
    engine::KeyValueStore* store = Store();
    while (auto event = S().queue.TryPop()) {
        // An event going out now makes a saved copy of the same name obsolete. If a level_finish
        // was saved as a precaution and the level then ends normally, the copy is removed so that
        // the next start does not report it again. The removal comes before the providers are
        // called.
        const std::string key = LateEventKey(event->EventName);
        if (store && store->HasKey(key)) {
            (void)store->DeleteKey(key);
            (void)store->Save();
        }
        for (auto* provider : mAnalyticsElems) {
            // Null entries in the provider list are skipped.
            if (provider) {
                provider->SendEvent(event->EventName, event->Parameters, event->AdditionalParams);
            }
        }
        // The doubled braces are fmt's escape for literal ones.
        engine::Log::Info(
            "[GameEventsAnalyticsManager::SendEvent] {{\"EventName\":\"{}\",\"Params\":{},"
            "\"AdditionalParams\":{}}}",
            GameEventName(event->EventName),
            event->Parameters.empty() ? std::string() : event->Parameters.dump(),
            event->AdditionalParams.empty() ? std::string() : event->AdditionalParams.dump());
    }
    // Cleared only after the queue is empty, so events raised by providers during the loop have
    // been handled by it as well.
    mSending = false;
}

// Events that are not dispatched are dropped here, before they reach the queue. On the main thread
// the event is normally with the providers before this returns, except before Init or when called
// from within a running pass.
void GameEventsAnalyticsManager::AddEvent(EventData event) {
    if (!IsDispatched(event.EventName)) {
        return;
    }
    S().queue.Push(std::move(event));
    // Raised on another thread, it waits for the next frame's pass on the main thread.
    if (std::this_thread::get_id() != S().mainThread.load()) {
        return;
    }
    if (auto* manager = S().instance.load()) {
        manager->SendPass();
    }
}

// Saves the event for the next start and sends nothing now. Each name has one slot, so a later
// call replaces the earlier event. This suits a snapshot that is refreshed while a level runs.
// Events that are not dispatched, and cross_promotion, are not saved.
void GameEventsAnalyticsManager::AddEventLate(EventData event) {
    if (!IsDispatched(event.EventName) || event.EventName == GameEventsNames::cross_promotion) {
        return;
    }
    engine::KeyValueStore* store = Store();
    // Without a store the event is dropped, not queued.
    if (!store) {
        return;
    }
    // Both sets are kept as JSON text inside the record, with empty text for an empty set;
    // RestoreLateEvent relies on that convention.
    EventDataLate late{
        .EventName = static_cast<int>(event.EventName),
        .Parameters = event.Parameters.empty() ? std::string() : event.Parameters.dump(),
        .AdditionalParams =
            event.AdditionalParams.empty() ? std::string() : event.AdditionalParams.dump(),
    };
    (void)store->SetString(LateEventKey(event.EventName), engine::json::WriteRecord(late));
    (void)store->Save();
}

// Puts the shared state back so that tests do not affect each other. The thread id stays, but the
// next SetupDI finds the slot free and sets it again.
void GameEventsAnalyticsManager::ResetForTests() {
    State& s = S();
    s.instance = nullptr;
    s.queue.Clear();
    std::lock_guard lock(s.throttleMutex);
    s.sLastAvailabeCheck.clear();
}

// --- builders

void GameEventsAnalyticsManager::SendEvent__video_ads_available(
    std::string_view ad_type, std::string_view placement, VideoAdsAvailableResultTypes result,
    std::string_view networkName, std::string_view creativeId, bool connection) {
    // Limits unsuccessful checks to one event per placement in 11 seconds. Sent at 0 s, a check at
    // 5 s is dropped and one at 11 s is sent. Dropped checks do not extend the period, and
    // successes neither wait nor reset it. The ad type is not part of the key, so kinds of ad
    // sharing a placement share the limit. The lock ends with this block, before AddEvent, so a
    // provider that raises the same event does not block on it.
    if (result != VideoAdsAvailableResultTypes::success) {
        State& s = S();
        std::lock_guard lock(s.throttleMutex);
        const engine::DateTime now = UtcNow();
        auto it = s.sLastAvailabeCheck.find(placement);
        if (it != s.sLastAvailabeCheck.end()) {
            const double since = now.SecondsSince(it->second);
            // A clock set back makes `since` negative: that is no recent event.
            if (since >= 0.0 && since < 11.0) {
                return;
            }
        }
        // Reached for a new placement, an expired period or a clock set back; in each case the
        // period starts anew from now.
        s.sLastAvailabeCheck[std::string(placement)] = now;
    }
    json p = json::object();
    p["ad_type"] = AdTypeText(ad_type);
    p["placement"] = placement;
    p["result"] = Name(result);
    p["connection"] = connection;
    AddNetworkAndCreative(p, networkName, creativeId);
    AddEvent(EventData(GameEventsNames::video_ads_available, std::move(p)));
}

// Carries the same keys as the availability event but has no time limit, so each start is
// reported.
void GameEventsAnalyticsManager::SendEvent__video_ads_started(
    std::string_view ad_type, std::string_view placement, VideoAdsStartedResult result,
    std::string_view networkName, std::string_view creativeId, bool connection) {
    json p = json::object();
    p["ad_type"] = AdTypeText(ad_type);
    p["placement"] = placement;
    p["result"] = Name(result);
    p["connection"] = connection;
    AddNetworkAndCreative(p, networkName, creativeId);
    AddEvent(EventData(GameEventsNames::video_ads_started, std::move(p)));
}

void GameEventsAnalyticsManager::SendEvent__video_ads_watch(
    std::string_view ad_type, std::string_view placement, int level_number, int level_loop,
    std::string_view level_name, int played_levels_count, int level_diff, std::string_view result,
    std::string_view networkName, std::string_view creativeId, bool connection) {
    AddEvent(EventData(GameEventsNames::video_ads_watch,
                       VideoAdsWatchParams(ad_type, placement, level_number, level_loop, level_name,
                                           played_levels_count, level_diff, result, networkName,
                                           creativeId, connection)));
}

// Saved under the same name the immediate watch event uses, so sending that one removes this copy.
void GameEventsAnalyticsManager::SendEventLate__video_ads_watch(
    std::string_view ad_type, std::string_view placement, int level_number, int level_loop,
    std::string_view level_name, int played_levels_count, int level_diff, std::string_view result,
    std::string_view networkName, std::string_view creativeId, bool connection) {
    AddEventLate(EventData(GameEventsNames::video_ads_watch,
                           VideoAdsWatchParams(ad_type, placement, level_number, level_loop,
                                               level_name, played_levels_count, level_diff, result,
                                               networkName, creativeId, connection)));
}

// EventData lowers these keys, so errorCodeDescr is reported as errorcodedescr. The message is
// normalised too: "No Fill" becomes "no_fill". The network name is included even when empty,
// unlike in the other ad events.
void GameEventsAnalyticsManager::SendEvent__ads_error(AdsError_AdType adsType,
                                                      AdsError_Type errorType, int errorCode,
                                                      std::string_view errorCodeDescr,
                                                      std::string_view errorMsg,
                                                      std::string_view networkName) {
    json p = json::object();
    p["adsType"] = Name(adsType);
    p["errorType"] = Name(errorType);
    p["errorCode"] = errorCode;
    p["errorCodeDescr"] = errorCodeDescr;
    p["errorMsg"] = errorMsg;
    p["networkName"] = networkName;
    AddEvent(EventData(GameEventsNames::ads_error, std::move(p)));
}

// The nested braces form a JSON object because each inner pair begins with a string; many builders
// below rely on this.
void GameEventsAnalyticsManager::SendEvent__remove_ads_popup_show(int ads_watched,
                                                                  PopupShowStatus status) {
    AddEvent(EventData(GameEventsNames::removeads_show,
                       {{"ads_watched", ads_watched}, {"status", Name(status)}}));
}

void GameEventsAnalyticsManager::SendEvent__level_start(int level_number, int level_loop,
                                                        int level_count, std::string_view sceneName,
                                                        int diff) {
    AddEvent(EventData(GameEventsNames::level_start, {{"level_number", level_number},
                                                      {"level_loop", level_loop},
                                                      {"level_count", level_count},
                                                      {"level_name", sceneName},
                                                      {"level_diff", diff}}));
}

void GameEventsAnalyticsManager::SendEvent__level_finish(const LevelFinishEventArgs& args) {
    AddEvent(EventData(GameEventsNames::level_finish, LevelFinishParams(args)));
}

void GameEventsAnalyticsManager::SendEventLate__level_finish(const LevelFinishEventArgs& args) {
    AddEventLate(EventData(GameEventsNames::level_finish, LevelFinishParams(args)));
}

// The item name is normalised like other text, so "Red Key" is reported as "red_key".
void GameEventsAnalyticsManager::SendEvent__tutorial_level(int level_number, int item_found,
                                                           std::string_view item_name) {
    AddEvent(EventData(
        GameEventsNames::tutorial_level,
        {{"level_number", level_number}, {"item_found", item_found}, {"item_name", item_name}}));
}

void GameEventsAnalyticsManager::SendEvent__check_internet_popup(int level_number,
                                                                 bool connection) {
    AddEvent(EventData(GameEventsNames::check_internet_popup,
                       {{"level_number", level_number}, {"connection", connection}}));
}

void GameEventsAnalyticsManager::SendEvent__level_state(LevelStates status) {
    AddEvent(EventData(GameEventsNames::level_state, {{"status", Name(status)}}));
}

void GameEventsAnalyticsManager::SendEvent__activity(ActivityStatus status) {
    AddEvent(EventData(GameEventsNames::activity, {{"status", Name(status)}}));
}

void GameEventsAnalyticsManager::SendEvent__level_lose_popup(LevelLoseReasonTypes reason) {
    AddEvent(EventData(GameEventsNames::level_lose_popup, {{"reason", Name(reason)}}));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
    DailyChallengesScreenEnterTypes enter_type) {
    AddEvent(EventData(GameEventsNames::daily_challenges_screen_enter,
                       {{"enter_type", Name(enter_type)}}));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_level_start(
    std::string_view level_name, bool today_level, int day, int month, int year, int progress,
    int stage_number, DailyChallengesLevelStartEnterType enter_type) {
    AddEvent(EventData(GameEventsNames::daily_challenges_level_start,
                       {{"level_name", level_name},
                        {"today_level", today_level},
                        {"day", day},
                        {"month", month},
                        {"year", year},
                        {"progress", progress},
                        {"stage_number", stage_number},
                        {"enter_type", Name(enter_type)}}));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_level_finish(
    const DailyChallengeLevelFinishEventArgs& args) {
    AddEvent(EventData(GameEventsNames::daily_challenges_level_finish,
                       DailyChallengeFinishParams(args)));
}

void GameEventsAnalyticsManager::SendEventLate__daily_challenges_level_finish(
    const DailyChallengeLevelFinishEventArgs& args) {
    AddEventLate(EventData(GameEventsNames::daily_challenges_level_finish,
                           DailyChallengeFinishParams(args)));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_tutorial_show(int stage,
                                                                           PopupShowStatus status) {
    AddEvent(EventData(GameEventsNames::daily_challenges_tutorial_show,
                       {{"stage", stage}, {"status", Name(status)}}));
}

void GameEventsAnalyticsManager::SendEvent__achievements_screen_enter(
    AchievementsScreenEnterTypes enter_type) {
    AddEvent(
        EventData(GameEventsNames::achievements_screen_enter, {{"enter_type", Name(enter_type)}}));
}

void GameEventsAnalyticsManager::SendEvent__achievement_receive(std::string_view achievent_type,
                                                                int stages_count,
                                                                int stage_completed,
                                                                int stage_completed_overall) {
    AddEvent(EventData(GameEventsNames::achievement_receive,
                       {{"achievent_type", achievent_type},
                        {"stages_count", stages_count},
                        {"stage_completed", stage_completed},
                        {"stage_completed_overall", stage_completed_overall}}));
}

// The level is folded into the reason text: 12 gives level_12_finished. The popup event below
// builds the same text, so the two can be matched.
void GameEventsAnalyticsManager::SendEvent__rate_us(int level, int rate_result,
                                                    bool isNativePopup) {
    AddEvent(EventData(GameEventsNames::rate_us,
                       {{"show_reason", fmt::format("level_{}_finished", level)},
                        {"rate_result", rate_result},
                        {"native", isNativePopup}}));
}

void GameEventsAnalyticsManager::SendEvent__rate_us_popup_show(int level) {
    AddEvent(EventData(GameEventsNames::rate_us_popup_show,
                       {{"show_reason", fmt::format("level_{}_finished", level)}}));
}

// Optional parts are left out instead of being sent empty: game_id when the text is empty, reward
// when the count is 0 or less.
void GameEventsAnalyticsManager::SendEvent__cross_promotion(CrossPromotionStatus status,
                                                            CrossPromotionPlacement placement,
                                                            CrossPromotionShowReason show_reason,
                                                            std::string_view game_id,
                                                            std::string_view reward_name,
                                                            int rewardcount) {
    json p = {{"status", Name(status)},
              {"placement", Name(placement)},
              {"show_reason", Name(show_reason)}};
    if (!game_id.empty()) {
        p["game_id"] = game_id;
    }
    if (rewardcount > 0) {
        // The count is padded to at least two digits, so coins with 5 gives coins_05 and with 120
        // gives coins_120.
        p["reward"] = fmt::format("{}_{:02}", reward_name, rewardcount);
    }
    AddEvent(EventData(GameEventsNames::cross_promotion, std::move(p)));
}

// Joins the device language in the order language, script, region, although the region comes
// before the script in the arguments. zh, TW and Hant give zh_Hant_TW, reported as zh_hant_tw
// after normalising. Empty parts add no underscore, so en alone stays en.
void GameEventsAnalyticsManager::SendEvent__game_started(std::string_view langCode,
                                                         std::string_view regionCode,
                                                         std::string_view scriptCode,
                                                         std::string_view locaFileName) {
    std::string deviceLang(langCode);
    if (!scriptCode.empty()) {
        deviceLang += fmt::format("_{}", scriptCode);
    }
    if (!regionCode.empty()) {
        deviceLang += fmt::format("_{}", regionCode);
    }
    AddEvent(EventData(GameEventsNames::game_started,
                       {{"device_lang", deviceLang}, {"selected_lang", locaFileName}}));
}

void GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes type,
                                                       PopupShowStatus status) {
    AddEvent(
        EventData(GameEventsNames::popup_show, {{"type", Name(type)}, {"status", Name(status)}}));
}

// The switch state is reported as the text of the on or off enumerator, not as a boolean.
void GameEventsAnalyticsManager::SendEvent__settings(SettingsTypes type, bool switchedOn) {
    AddEvent(EventData(GameEventsNames::settings,
                       {{"type", Name(type)},
                        {"status", Name(switchedOn ? SettingsStatus::on : SettingsStatus::off)}}));
}

// Here the group is a parameter, so its spaces become underscores, while the ab_group_main value
// attached to events by EventData is only lowered.
void GameEventsAnalyticsManager::SendEvent__ab_group_main(ABGroupActionTypes action,
                                                          std::string_view group) {
    AddEvent(
        EventData(GameEventsNames::ab_group_main, {{"action", Name(action)}, {"group", group}}));
}

// Has no parameters of its own; what it delivers is the group data that EventData attaches.
void GameEventsAnalyticsManager::SendEvent_user_props_debug() {
    AddEvent(EventData(GameEventsNames::user_props_debug, json::object()));
}

void GameEventsAnalyticsManager::SendEvent__game_entered_pushchecker() {
    AddEvent(EventData(GameEventsNames::game_entered_pushchecker, json::object()));
}

void GameEventsAnalyticsManager::SendEvent__session(int, int) {}
void GameEventsAnalyticsManager::SendEvent__offer_show_popup(OfferShowPopupTypes) {}
void GameEventsAnalyticsManager::SendEvent__game_start_level() {}
void GameEventsAnalyticsManager::SendEvent__game_complete_level() {}
void GameEventsAnalyticsManager::SendEvent__game_complete_step(std::string_view, int) {}
void GameEventsAnalyticsManager::SendEvent__game_fail_level() {}

}  // namespace quorvane::analytics::gameevents
