/*
 * Keeps a list of notifications in memory, mirrors it to a JSON file and shows entries once they
 * are due. The constructor reads the list back; Schedule, CancelAll and a DeliverDue that showed
 * something rewrite the whole file through Save. Channels live in memory only, so they must be
 * registered in each run before Schedule accepts a notification for them. ShowOnDesktop tries the
 * desktop, and its result only changes the logged event: a due entry leaves the list either way.
 */
#include "sdk/push/NotificationCenter.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "sdk/push/NotifyLibrary.h"

namespace sdk {
namespace {

// Load ignores a file above 1 << 20 = 1,048,576 bytes and starts with no pending notifications.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// Load reads these same keys back from the saved file, so a key renamed here alone would come back
// as its default.
nlohmann::json ToJson(const LocalNotification& n) {
    return {{"title", n.title},          {"text", n.text}, {"small_icon", n.smallIcon},
            {"large_icon", n.largeIcon}, {"data", n.data}, {"channel", n.channel},
            {"fire_ticks", n.fireTicks}};
}

}  // namespace

NotificationCenter::NotificationCenter(const std::filesystem::path& dataDir,
                                       const engine::IClock& clock)
    : file_(dataDir / "push" / "scheduled.json"), log_(dataDir, "push", clock) {
    Load();
}

NotificationCenter::~NotificationCenter() {
    if (notifyInited_) {
        // notifyInited_ becomes true only after Notify() returned a table, so the pointer is not
        // null here.
        Notify()->uninit();
    }
}

void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the earlier channel, so ids stay unique in channels_.
    auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    std::erase_if(channels_, same);
    channels_.push_back(channel);
    log_.Append("channel", {{"id", channel.id},
                            {"name", channel.name},
                            {"importance", channel.importance},
                            {"description", channel.description}});
}

bool NotificationCenter::Schedule(const LocalNotification& notification) {
    auto known = std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) {
        return c.id == notification.channel;
    });
    if (!known) {
        engine::Log::Error("[NotificationCenter] no channel \"{}\"", notification.channel);
        return false;
    }
    pending_.push_back(notification);
    Save();
    log_.Append("scheduled", ToJson(notification));
    return true;
}

void NotificationCenter::CancelAll() {
    const auto count = pending_.size();
    pending_.clear();
    Save();
    log_.Append("cancel_all", {{"count", count}});
}

int NotificationCenter::DeliverDue(engine::DateTime localNow) {
    int shown = 0;
    std::vector<LocalNotification> keep;
    for (const LocalNotification& n : pending_) {
        // An entry due exactly now is shown: at tick 100, fireTicks 100 goes out and 101 is kept.
        if (n.fireTicks > localNow.Ticks()) {
            keep.push_back(n);
            continue;
        }
        const bool desktop = ShowOnDesktop(n);
        nlohmann::json params = ToJson(n);
        params["desktop"] = desktop;
        log_.Append("shown", params);
        ++shown;
    }
    // With nothing shown, keep equals pending_, so the file need not be rewritten.
    if (shown > 0) {
        pending_ = std::move(keep);
        Save();
    }
    return shown;
}

bool NotificationCenter::ShowOnDesktop(const LocalNotification& n) {
    // No session bus (headless, CI): the event log is the only trace.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) {
        return false;
    }
    const NotifyApi* notify = Notify();
    if (!notify) {
        return false;
    }
    // init runs before the first notification, and again on later calls only while it has not
    // succeeded.
    if (!notifyInited_) {
        notifyInited_ = notify->init("Corvellan");
        if (!notifyInited_) {
            return false;
        }
    }
    NotifyNotification* note = notify->notificationNew(n.title.c_str(), n.text.c_str(), nullptr);
    if (!note) {
        return false;
    }
    GError* error = nullptr;
    const bool ok = notify->notificationShow(note, &error);
    if (error) {
        engine::Log::Error("[NotificationCenter] desktop notification failed: {}", error->message);
        notify->errorFree(error);
    }
    // Drops the reference that notificationNew returned, whether or not showing worked.
    notify->objectUnref(note);
    return ok;
}

void NotificationCenter::Save() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_) {
        list.push_back(ToJson(n));
    }
    // Written beside the file and renamed over it, so a crash leaves the old or the new list.
    const auto tmp = file_.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, so buffered text is written out by
        // then.
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"pending", list}}.dump();
        if (!out) {
            engine::Log::Error("[NotificationCenter] cannot write {}", tmp);
            return;
        }
    }
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        engine::Log::Error("[NotificationCenter] cannot replace {}: {}", file_.string(),
                           ec.message());
    }
}

void NotificationCenter::Load() {
    std::ifstream in(file_);
    if (!in) {
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxFileBytes) {
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which is_object() rejects
    // below.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("pending") || !json["pending"].is_array()) {
        return;
    }
    for (const auto& j : json["pending"]) {
        if (!j.is_object()) {
            continue;
        }
        LocalNotification n;
        n.title = j.value("title", "");
        n.text = j.value("text", "");
        n.smallIcon = j.value("small_icon", "");
        n.largeIcon = j.value("large_icon", "");
        n.data = j.value("data", "");
        n.channel = j.value("channel", "");
        // A missing time becomes 0, which makes the entry due at the first DeliverDue.
        n.fireTicks = j.value("fire_ticks", std::int64_t{0});
        pending_.push_back(std::move(n));
    }
}

}  // namespace sdk
