/*
 * Turns the packaged weekly lists into scheduled notifications whenever the game loses focus.
 * ScheduleNotifies takes the occurrences from the record saved at the last focus loss, or lays out
 * a new week from today; Send passes on those far enough ahead, and the whole list is saved for
 * next time. Focus changes do nothing until Init has run and the centre has reported success.
 * Static callers reach the live manager through the pointer that Awake sets and OnDestroy clears.
 */
#include "src/push/PushNotifyManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/push/SavedNotifies.h"

namespace quorvane::push {
namespace {

constexpr std::int64_t kWeekTicks = 7 * engine::DateTime::kTicksPerDay;

engine::DateTime LocalNow() {
    const auto* clock = DataContext::Current().clock;
    // Without a clock the time is a default DateTime, not an error.
    return clock ? clock->LocalNow() : engine::DateTime();
}

// The search resumes after the inserted text, so a replacement that contains the pattern cannot
// loop. The pattern must not be empty, since an empty one matches everywhere.
std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

PushNotifyManager* PushNotifyManager::s_instance = nullptr;

engine::Event<>& PushNotifyManager::OnPlanScheduledEvent() {
    static engine::Event<> event;
    return event;
}

void PushNotifyManager::ResetForTests() {
    s_instance = nullptr;
    OnPlanScheduledEvent().Clear();
}

void PushNotifyManager::SetupDI(Setup setup) {
    curNotifyCenter = setup.center;
    adShowing_ = std::move(setup.adShowing);
}

void PushNotifyManager::Awake() {
    s_instance = this;
}

void PushNotifyManager::Start() {
    // If someone has already called Init, a second run would cancel pending notifications again.
    if (!initStarted_) {
        Init(nullptr);
    }
}

void PushNotifyManager::OnDestroy() {
    // A manager that woke later may have taken over the pointer; it must keep it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

// A plan that cannot be read is logged but does not stop the set-up: one-off messages still need
// the centre. `complete` is called with or without a centre, so a start-up waiting on it goes on.
void PushNotifyManager::Init(std::function<void()> complete) {
    initStarted_ = true;
    if (const auto* resources = DataContext::Current().resources) {
        auto text = resources->LoadText(PushNotifiesSet::kResourcePath);
        auto set = text ? engine::json::ReadRecord<PushNotifiesSet>(*text)
                        : engine::Result<PushNotifiesSet>(std::unexpected(text.error()));
        if (set) {
            mPushNotifiesSet = std::move(*set);
        } else {
            engine::Log::Error("[PushNotifyManager::Init] no plan: {}", set.error().message);
        }
    }
    if (!curNotifyCenter) {
        engine::Log::Error("[PushNotifyManager::Init] no notification centre");
        if (complete) {
            complete();
        }
        return;
    }
    // The callback holds a plain `this`, so the manager must still exist when the centre answers.
    curNotifyCenter->Init([this, complete = std::move(complete)](bool success) {
        mNotifyCenterInited = success;
        // Clears what an earlier run of the game left pending, whether or not the centre reported
        // success.
        curNotifyCenter->CancelAllNotify();
        if (complete) {
            complete();
        }
    });
}

void PushNotifyManager::SchedulePush(const std::string& title, const std::string& descr,
                                     engine::DateTime fireDT) {
    PushNotifyManager* m = s_instance;
    if (!m || !m->mNotifyCenterInited || !m->curNotifyCenter) {
        engine::Log::Error("[PushNotifyManager::SchedulePush] notification centre not ready");
        return;
    }
    int number = 0;
    if (auto* random = DataContext::Current().random) {
        number = random->Range(0, kCustomIdRange);
    }
    m->curNotifyCenter->SendNotify(title, descr, "custom_" + std::to_string(number), fireDT);
}

void PushNotifyManager::OnApplicationFocus(bool focused) {
    // The flag is set only in the centre's callback, so passing this check also means that a
    // centre was supplied.
    if (!mNotifyCenterInited) {
        return;
    }
    if (focused) {
        curNotifyCenter->CancelAllNotify();
        mUnfocusedByAd = false;
        return;
    }
    // Only recorded for UnfocusedByAd; the plan is scheduled in either case.
    mUnfocusedByAd = adShowing_ && adShowing_();
    ScheduleNotifies();
}

// An ID is looked up within its own day only. The pointer leads into the current plan and dies
// when the plan is replaced.
const PushNotify* PushNotifyManager::FindNotify(int day, const std::string& id) const {
    for (const PushNotify& n : mPushNotifiesSet.DayList(day)) {
        if (n.ID == id) {
            return &n;
        }
    }
    return nullptr;
}

std::optional<std::vector<NotifyToSend>> PushNotifyManager::FromStoredPlan(
    engine::DateTime now) const {
    const DataContext& data = DataContext::Current();
    if (!data.HasKey(SAVE_DATA_SCHEDULED_DATES)) {
        return std::nullopt;
    }
    auto saved =
        engine::json::ReadRecord<SavedNotifies>(data.GetString(SAVE_DATA_SCHEDULED_DATES, ""));
    if (!saved) {
        engine::Log::Error("[PushNotifyManager::CreateFromJSON] Wrong json format!!!");
        return std::nullopt;
    }
    std::vector<NotifyToSend> ahead, moved;
    for (const SavedNotify& s : saved->SavedNotifiesList) {
        // A message no longer in the packaged plan has nothing to send: it is dropped.
        const PushNotify* notify = FindNotify(s.Day, s.ID);
        if (!notify) {
            engine::Log::Info("[PushNotifyManager] stored message {} of day {} is gone", s.ID,
                              s.Day);
            continue;
        }
        // Texts come from the packaged plan but the time from the record, so a changed start time
        // takes effect only with the next fresh plan.
        NotifyToSend n{*notify, engine::DateTime(s.Ticks), s.Day};
        if (now.Ticks() < s.Ticks) {
            ahead.push_back(n);
        } else {
            // One week is enough: a plan's occurrences lie less than seven days apart, so while
            // one is still ahead, a past one plus a week is ahead too. On Wednesday, Monday 10:00
            // moves to next Monday 10:00 and Friday stays.
            n.FireTime = engine::DateTime(s.Ticks + kWeekTicks);
            moved.push_back(n);
        }
    }
    if (ahead.empty()) {
        return std::nullopt;
    }
    std::vector<NotifyToSend> all;
    // The list ahead goes first, so of two records with the same ID and day the nearer one is
    // kept.
    for (auto* list : {&ahead, &moved}) {
        for (const NotifyToSend& n : *list) {
            const bool twice = std::any_of(all.begin(), all.end(), [&](const NotifyToSend& o) {
                return o.Notify.ID == n.Notify.ID && o.DayNum == n.DayNum;
            });
            if (!twice) {
                all.push_back(n);
            }
        }
    }
    return all;
}

// Day 0 is today, and times already past today are included. Send skips them, but they are saved
// and move on by a week at a later focus loss.
std::vector<NotifyToSend> PushNotifyManager::FreshPlan(engine::DateTime now) const {
    std::vector<NotifyToSend> plan;
    const engine::DateTime today = now.Date();
    for (int d = 0; d < PushNotifiesSet::kDays; ++d) {
        for (const PushNotify& n : mPushNotifiesSet.DayList(d)) {
            // Day 2 at 9:30 gives 172800 + 32400 + 1800 = 207000 seconds after today's midnight.
            const double seconds =
                d * 86400.0 + n.StartTimeHour * 3600.0 + n.StartTimeMinutes * 60.0;
            plan.push_back({n, today.AddSeconds(seconds), d});
        }
    }
    return plan;
}

void PushNotifyManager::Send(const NotifyToSend& notify, engine::DateTime now) {
    // Widened to 64 bits before multiplying, as tick counts soon exceed an int. With a minimum of
    // 10, a message exactly ten minutes ahead is still skipped.
    const std::int64_t minLead =
        static_cast<std::int64_t>(mPushNotifiesSet.MinMinutesToPushNotify) * 60 *
        engine::DateTime::kTicksPerSecond;
    if (notify.FireTime.Ticks() <= now.Ticks() ||
        notify.FireTime.Ticks() - now.Ticks() <= minLead) {
        return;
    }
    using localization::LocalizationManager;
    const std::string title = LocalizationManager::GetLoca(notify.Notify.TitleText);
    const std::string descr =
        ReplaceAll(LocalizationManager::GetLoca(notify.Notify.DescriptionText), "%level%",
                   std::to_string(GlobalGameData::Level()));
    curNotifyCenter->SendNotify(title, descr, notify.Notify.ID, notify.FireTime);
    engine::Log::Info("[PushNotifyManager] added push for time: {}", notify.FireTime.ToIso());
}

void PushNotifyManager::ScheduleNotifies() {
    if (!curNotifyCenter) {
        return;
    }
    // Read once, so that moving occurrences on and checking their lead use the same moment.
    const engine::DateTime now = LocalNow();
    curNotifyCenter->CancelAllNotify();
    std::vector<NotifyToSend> plan;
    if (auto stored = FromStoredPlan(now)) {
        plan = std::move(*stored);
    } else {
        plan = FreshPlan(now);
    }
    SavedNotifies record;
    for (const NotifyToSend& n : plan) {
        Send(n, now);
        // Recorded even when Send skipped it; otherwise an occurrence too close to now would drop
        // out of every later week.
        record.SavedNotifiesList.push_back({n.FireTime.Ticks(), n.Notify.ID, n.DayNum});
    }
    const DataContext& data = DataContext::Current();
    // Deleted first, so an empty plan leaves no old record behind.
    data.DeleteKey(SAVE_DATA_SCHEDULED_DATES);
    if (!record.SavedNotifiesList.empty()) {
        data.SetString(SAVE_DATA_SCHEDULED_DATES, engine::json::WriteRecord(record));
    }
    data.Save();
    OnPlanScheduledEvent().Raise();
}

}  // namespace quorvane::push
