/*
 * Decides whether this player is followed and sends level and elapsed-time milestones through a
 * list of senders. InitService starts Init and waits for it; Init restores or creates the stored
 * state, starts the senders, then launches CheckPlayTime and subscribes to level changes. An
 * unfollowed run has an empty sender list, so its level handler has nothing to call. The start
 * date and the sent flags live in the saved data, which lets the elapsed-time events carry on
 * across runs.
 */
#include "src/analytics/adstargeting/custom/CustomEventsHandlerManager.h"

#include "engine/core/Log.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::analytics::adstargeting::custom {

void CustomEventsHandlerManager::Awake() {
    // A first value only; Init replaces it for a followed player.
    mStartDT = UtcNow();
}

void CustomEventsHandlerManager::OnDestroy() {
    // The level handler captures this and must be gone before the manager is.
    GlobalGameData::OnLevelChangedEvent().Remove(this);
}

engine::DateTime CustomEventsHandlerManager::UtcNow() const {
    const engine::IClock* clock = DataContext::Current().clock;
    return clock ? clock->UtcNow() : engine::SystemClock().UtcNow();
}

engine::Task CustomEventsHandlerManager::InitService(engine::CancellationToken token) {
    // Shared ownership, because a cancelled token ends this wait while Init goes on and may still
    // set the flag.
    auto done = std::make_shared<bool>(false);
    StartTask(Init([done] { *done = true; }));
    while (!*done && !token.IsCancellationRequested()) {
        co_await engine::NextFrame();
    }
}

void CustomEventsHandlerManager::SubscribeLevels() {
    GlobalGameData::OnLevelChangedEvent().Add(
        this, [this](int level) { OnLevelChangedCollectAllways(level); });
}

engine::Task CustomEventsHandlerManager::Init(std::function<void()> complete) {
    const DataContext& ctx = DataContext::Current();
    // A stored 1 means an earlier run began the following, so the install-session test and the new
    // start date are skipped.
    if (ctx.GetInt(SAVEDATA_NEED_COLLECT, 0) != 1) {
        if (!GlobalGameData::IsInstallSession()) {
            complete();
            SubscribeLevels();  // with no senders: sends nothing
            co_return;
        }
        ctx.SetInt(SAVEDATA_NEED_COLLECT, 1);
        ctx.SetString(SAVEDATA_START_DATE, UtcNow().ToTicksString());
        ctx.Save();
    }
    mFollowed = true;
    if (auto parsed = engine::DateTime::ParseTicks(ctx.GetString(SAVEDATA_START_DATE, ""))) {
        mStartDT = *parsed;
    } else {
        // An unreadable start date counts as 48 hours ago. That is 172800 s, past the 3300 s of
        // the last step, so the unsent elapsed-time events fall due from the first check on.
        mStartDT = UtcNow().AddSeconds(-48.0 * 3600.0);
    }
    mPlaytime1200Sended = ctx.GetInt(SAVEDATA_PLAYTIME_1200, 0) == 1;
    mPlaytime2100Sended = ctx.GetInt(SAVEDATA_PLAYTIME_2100, 0) == 1;
    mPlaytime3300Sended = ctx.GetInt(SAVEDATA_PLAYTIME_3300, 0) == 1;

    if (mCreateSenders) {
        mEventSenders = mCreateSenders();
    }
    // Shared with the callbacks, which a sender may call at once or in a later frame.
    auto completed = std::make_shared<std::size_t>(0);
    for (auto& sender : mEventSenders) {
        sender->Init([completed] { ++*completed; });
    }
    const std::size_t expected = mEventSenders.size();
    // Named, not a temporary inside co_await: GCC 12 frees such a lambda's captures early.
    auto allStarted = [completed, expected] { return *completed >= expected; };
    co_await engine::WaitUntil(allStarted);

    if (!mPlaytime1200Sended || !mPlaytime2100Sended || !mPlaytime3300Sended) {
        StartTask(CheckPlayTime());
    }
    // Comes after the wait, so no level change reaches a sender that is still starting.
    SubscribeLevels();
    complete();
}

// The level is the one just reached: 6 means level 5 is complete. Levels outside the list return
// without sending, and no flag is kept, so reaching 6 again sends again.
void CustomEventsHandlerManager::OnLevelChangedCollectAllways(int level) {
    using Send = void (ICustomEventSender::*)();
    Send send = nullptr;
    switch (level) {
        case 6:
            send = &ICustomEventSender::SendEvent__complete_level_5;
            break;
        case 11:
            send = &ICustomEventSender::SendEvent__complete_level_10;
            break;
        case 16:
            send = &ICustomEventSender::SendEvent__complete_level_15;
            break;
        case 21:
            send = &ICustomEventSender::SendEvent__complete_level_20;
            break;
        case 31:
            send = &ICustomEventSender::SendEvent__complete_level_30;
            break;
        case 41:
            send = &ICustomEventSender::SendEvent__complete_level_40;
            break;
        case 61:
            send = &ICustomEventSender::SendEvent__complete_level_60;
            break;
        case 71:
            send = &ICustomEventSender::SendEvent__complete_level_70;
            break;
        case 81:
            send = &ICustomEventSender::SendEvent__complete_level_80;
            break;
        default:
            return;
    }
    for (auto& sender : mEventSenders) {
        ((*sender).*send)();
    }
}

engine::Task CustomEventsHandlerManager::CheckPlayTime() {
    const DataContext& ctx = DataContext::Current();
    // Ties a threshold to its flag in memory, its saved key and its event; sent points at the
    // member so that the loop can update it.
    struct Step {
        bool* sent;
        double seconds;
        const char* key;
        void (ICustomEventSender::*send)();
    };
    const Step steps[] = {
        {&mPlaytime1200Sended, 1200.0, SAVEDATA_PLAYTIME_1200,
         &ICustomEventSender::SendEvent__playtime_secs_1200},
        {&mPlaytime2100Sended, 2100.0, SAVEDATA_PLAYTIME_2100,
         &ICustomEventSender::SendEvent__playtime_secs_2100},
        {&mPlaytime3300Sended, 3300.0, SAVEDATA_PLAYTIME_3300,
         &ICustomEventSender::SendEvent__playtime_secs_3300},
    };
    for (;;) {
        co_await engine::WaitSeconds(5.f);
        // Measured from the stored start date, so time spent outside the game counts as well.
        const double elapsed = UtcNow().SecondsSince(mStartDT);
        for (const Step& step : steps) {
            // The steps are in rising order, so the earliest unsent one goes first. A player
            // returning after 4000 s with nothing sent gets 1200 at the first check, 2100 at the
            // second and 3300 at the third.
            if (!*step.sent && elapsed >= step.seconds) {
                for (auto& sender : mEventSenders) {
                    ((*sender).*step.send)();
                }
                // Saved at once so that the next run does not send this event again.
                ctx.SetInt(step.key, 1);
                ctx.Save();
                *step.sent = true;
                break;
            }
        }
    }
}

}  // namespace quorvane::analytics::adstargeting::custom
