#pragma once
// One free hint every 24 hours through a small popup, and a reminder when it is due.
//
// The stored time is the decimal tick count of the UTC time of the last free hint, so
// the 24 hours are elapsed time: a daylight-saving or time-zone change moves nothing,
// and a clock set back waits until 24 hours after the stored time. The first check
// stores one second before now (no hint on the first day). A hint's count and its
// time reach the store in one save, so a crash cannot grant it twice or lose it.
// Main thread only.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "src/app/IDailyHintManager.h"

namespace quorvane {

class DailyHintManager final : public engine::Behaviour, public IDailyHintManager {
public:
    static constexpr const char* SAVEDATA_GET_HINT_DATE = "savedata_dailyhint_get_hint_date";
    static constexpr double kPeriodSecs = 24.0 * 3600.0;

    struct Setup {
        // Shows the popup; the callback runs when Get is pressed. Empty: the screen
        // manager's daily-hint screen.
        std::function<void(std::function<void()>)> showScreen;
        // Schedules a reminder at a local time with localized texts. Empty: the push
        // notification manager, after its plan.
        std::function<void(const std::string&, const std::string&, engine::DateTime)> schedulePush;
    };
    void SetupDI(Setup setup) { setup_ = std::move(setup); }

    void Init() override;
    void CheckDailyHint();
    // Sets the reminder for the next free hint, when one is stored and still ahead.
    void ScheduleReminder();
    bool NowGiveProcess() const { return mNowGiveProcess; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void GiveHint();

    Setup setup_;
    bool mNowGiveProcess = false;
    bool mInited = false;
    bool mGetPressed = false;
};

}  // namespace quorvane
