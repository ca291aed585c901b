/*
 * Grants the free hint and keeps its reminder up to date, both worked out from one stored time.
 * Init and each return of focus lead to CheckDailyHint, which either starts the first day, does
 * nothing, or opens the popup through GiveHint. A coroutine then waits for the press before it
 * writes the new time and the count. ScheduleReminder reads the same stored time when focus is
 * lost or when the push plan has been sent, depending on the setup.
 */
#include "src/app/DailyHintManager.h"

#include "engine/core/Log.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/push/PushNotifyManager.h"
#include "src/ui/UIManager.h"

namespace quorvane {

namespace {

const engine::IClock& Clock() {
    static const engine::SystemClock systemClock;
    const auto* clock = DataContext::Current().clock;
    return clock ? *clock : systemClock;
}

}  // namespace

void DailyHintManager::Start() {
    if (!setup_.schedulePush) {
        // The plan cancels what is pending when it is sent: the reminder goes after it.
        auto& planned = push::PushNotifyManager::OnPlanScheduledEvent();
        // Removing first keeps one subscription for this object even if it was already added.
        planned.Remove(this);
        planned.Add(this, [this] { ScheduleReminder(); });
    }
}

void DailyHintManager::OnDestroy() {
    push::PushNotifyManager::OnPlanScheduledEvent().Remove(this);
}

void DailyHintManager::OnApplicationFocus(bool focused) {
    if (focused) {
        // CheckDailyHint sets mInited, so focus changes before Init, or with the daily hint
        // switched off, check nothing.
        if (mInited) {
            CheckDailyHint();
        }
    } else if (setup_.schedulePush) {
        ScheduleReminder();
    }
}

void DailyHintManager::Init() {
    if (GlobalGameData::FreeHintEveryDay()) {
        CheckDailyHint();
    }
}

void DailyHintManager::CheckDailyHint() {
    mInited = true;
    const auto& ctx = DataContext::Current();
    const engine::DateTime now = Clock().UtcNow();
    auto stored = engine::DateTime::ParseTicks(ctx.GetString(SAVEDATA_GET_HINT_DATE, ""));
    if (!stored) {
        // Absent or unreadable: the first free hint comes a day from now.
        if (ctx.HasKey(SAVEDATA_GET_HINT_DATE)) {
            engine::Log::Error("[DailyHintManager] unreadable stored time; starting a new day");
        }
        ctx.SetString(SAVEDATA_GET_HINT_DATE, now.AddSeconds(-1.0).ToTicksString());
        ctx.Save();
        return;
    }
    // The stored time stays old until the press, so regaining focus with the popup open would
    // otherwise open a second one.
    if (mNowGiveProcess) {
        return;
    }
    if (now.SecondsSince(*stored) >= kPeriodSecs) {
        GiveHint();
    }
}

void DailyHintManager::GiveHint() {
    mNowGiveProcess = true;
    // Cleared before the popup is shown, so a callback that runs at once is not lost.
    mGetPressed = false;
    auto pressed = [this] { mGetPressed = true; };
    if (setup_.showScreen) {
        setup_.showScreen(pressed);
    } else {
        ui::UIManager::ShowDailyHintScreen(pressed);
    }
    // The manager is passed as a parameter because the lambda object dies with this statement,
    // while parameters live on in the coroutine.
    StartTask([](DailyHintManager* self) -> engine::Task {
        co_await engine::WaitUntil([self] { return self->mGetPressed; });
        const auto& ctx = DataContext::Current();
        ctx.SetString(SAVEDATA_GET_HINT_DATE, Clock().UtcNow().ToTicksString());
        GlobalGameData::IncreaseBoosterHint();  // saves the count and the time together
        ctx.Save();
        self->mNowGiveProcess = false;
    }(this));
}

void DailyHintManager::ScheduleReminder() {
    const auto& ctx = DataContext::Current();
    auto stored = engine::DateTime::ParseTicks(ctx.GetString(SAVEDATA_GET_HINT_DATE, ""));
    if (!stored) {
        return;
    }
    const auto& clock = Clock();
    const engine::DateTime utcNow = clock.UtcNow();
    const engine::DateTime due = stored->AddSeconds(kPeriodSecs);
    if (due < utcNow) {
        return;
    }
    // The centre takes local times.
    const double offset = clock.LocalNow().SecondsSince(utcNow);
    const std::string title = localization::LocalizationManager::GetLoca("key_dailyhintpush_title");
    const std::string descr = localization::LocalizationManager::GetLoca("key_dailyhintpush_descr");
    if (setup_.schedulePush) {
        setup_.schedulePush(title, descr, due.AddSeconds(offset));
    } else {
        push::PushNotifyManager::SchedulePush(title, descr, due.AddSeconds(offset));
    }
}

}  // namespace quorvane
