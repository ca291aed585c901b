#pragma once
// Follows a player from the first run after installation: sends
// "complete_level_N" when the level changes to N + 1 (N = 5, 10, 15, 20, 30, 40,
// 60, 70, 80; every time, nothing stored) and "playtime_1200/2100/3300" once each
// when that many seconds of wall-clock time (UTC) have passed since the first
// run, checked every 5 s of game time, at most one per check. A player whose
// first run was not followed is never followed.
// Stored: "savedata_custom_events_need_collect_data" (1: followed),
// "savedata_custom_events_start_date" (ticks), one flag per elapsed-time event.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Clock.h"
#include "engine/core/Task.h"
#include "src/analytics/adstargeting/custom/ICustomEventSender.h"

namespace quorvane::analytics::adstargeting::custom {

class CustomEventsHandlerManager final : public engine::Behaviour {
public:
    static constexpr const char* SAVEDATA_NEED_COLLECT = "savedata_custom_events_need_collect_data";
    static constexpr const char* SAVEDATA_START_DATE = "savedata_custom_events_start_date";
    static constexpr const char* SAVEDATA_PLAYTIME_1200 = "savedata_custom_events_playtime_1200";
    static constexpr const char* SAVEDATA_PLAYTIME_2100 = "savedata_custom_events_playtime_2100";
    static constexpr const char* SAVEDATA_PLAYTIME_3300 = "savedata_custom_events_playtime_3300";

    // Makes the senders of a followed run (called once per sender list, in order).
    using SenderFactory = std::function<std::vector<std::unique_ptr<ICustomEventSender>>()>;

    void SetupDI(SenderFactory senders) { mCreateSenders = std::move(senders); }
    engine::Task InitService(engine::CancellationToken token);
    bool Followed() const { return mFollowed; }

    void OnLevelChangedCollectAllways(int level);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Init(std::function<void()> complete);
    engine::Task CheckPlayTime();
    void SubscribeLevels();
    engine::DateTime UtcNow() const;

    SenderFactory mCreateSenders;
    std::vector<std::unique_ptr<ICustomEventSender>> mEventSenders;
    engine::DateTime mStartDT;
    bool mFollowed = false;
    bool mPlaytime1200Sended = false;
    bool mPlaytime2100Sended = false;
    bool mPlaytime3300Sended = false;
};

}  // namespace quorvane::analytics::adstargeting::custom
