#pragma once
// Keeps the weekly plan of reminders rolling. Losing focus schedules the plan
// (cancelling what was pending, then sending every occurrence still far enough
// ahead) and remembers it in "savedata_scheduled_dates"; regaining focus cancels
// every pending notification. Past occurrences move on by a week, so the grid fixed
// by the first focus loss stays until a focus loss finds nothing ahead, which starts
// a new plan that day.
//
// One-off reminders (SchedulePush) are set after the plan: subscribe to
// OnPlanScheduledEvent, which is raised once the plan is sent, so cancelling the plan's
// pending notifications never removes them. Times are the clock's local time.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "src/push/IPushNotifyCenter.h"
#include "src/push/NotifyToSend.h"
#include "src/push/PushNotifiesSet.h"

namespace quorvane::push {

class PushNotifyManager final : public engine::Behaviour {
public:
    static constexpr const char* SAVE_DATA_SCHEDULED_DATES = "savedata_scheduled_dates";
    static constexpr int kCustomIdRange = 100500;  // "custom_" + 0..100499

    struct Setup {
        IPushNotifyCenter* center = nullptr;  // required; outlives the manager
        std::function<bool()> adShowing;      // an ad is on screen; empty: never
    };
    void SetupDI(Setup setup);

    // Loads the plan, initialises the centre, cancels what is pending; `complete` once done.
    void Init(std::function<void()> complete);
    bool Inited() const { return mNotifyCenterInited; }
    bool UnfocusedByAd() const { return mUnfocusedByAd; }

    // One message with already localized texts at `fireDT` (local). Logged and dropped
    // while no centre is ready.
    static void SchedulePush(const std::string& title, const std::string& descr,
                             engine::DateTime fireDT);
    // Raised after each focus loss once the plan is sent.
    static engine::Event<>& OnPlanScheduledEvent();
    static PushNotifyManager* Instance() { return s_instance; }
    static void ResetForTests();

    // The plan's scheduling, as a focus loss runs it (tests call it with a set plan).
    void ScheduleNotifies();
    void SetPlan(PushNotifiesSet plan) { mPushNotifiesSet = std::move(plan); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    // The occurrences of the stored plan, or nullopt when a fresh plan is due.
    std::optional<std::vector<NotifyToSend>> FromStoredPlan(engine::DateTime now) const;
    std::vector<NotifyToSend> FreshPlan(engine::DateTime now) const;
    const PushNotify* FindNotify(int day, const std::string& id) const;
    void Send(const NotifyToSend& notify, engine::DateTime now);

    static PushNotifyManager* s_instance;

    PushNotifiesSet mPushNotifiesSet;
    IPushNotifyCenter* curNotifyCenter = nullptr;
    std::function<bool()> adShowing_;
    bool mNotifyCenterInited = false;
    bool mUnfocusedByAd = false;
    bool initStarted_ = false;
};

}  // namespace quorvane::push
