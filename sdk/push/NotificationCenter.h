#pragma once
// The desktop's stand-in for the phone's local-notification service.
//   Schedule / CancelAll — kept in "<data>/push/scheduled.json" (survives restarts),
//     each call also written to "<data>/events/push.jsonl".
//   DeliverDue(now) — shows every notification whose time has come: through the
//     desktop's notification daemon (libnotify) when a session bus exists, else the
//     showing is only written to push.jsonl.
// Times are local date-times (ticks), as the game plans them. Main thread only,
// apart from the event log, which writes on its own thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "sdk/core/EventLog.h"

namespace sdk {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;  // handed back to the app when it is opened from the notification
    std::string channel;
    std::int64_t fireTicks = 0;  // local time
};

class NotificationCenter {
public:
    NotificationCenter(const std::filesystem::path& dataDir, const engine::IClock& clock);
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    void RegisterChannel(const NotificationChannel& channel);
    // False when the channel was never registered (nothing is scheduled).
    bool Schedule(const LocalNotification& notification);
    void CancelAll();
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    // Shows and removes the notifications due at `localNow`; returns how many.
    int DeliverDue(engine::DateTime localNow);

    EventLog& Log() { return log_; }

private:
    void Save();
    void Load();
    bool ShowOnDesktop(const LocalNotification& n);

    std::filesystem::path file_;
    EventLog log_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    bool notifyInited_ = false;
};

}  // namespace sdk
