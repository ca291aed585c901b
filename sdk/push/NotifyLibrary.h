#pragma once
// libnotify, loaded when the first desktop notification is shown instead of at process
// start: it brings GLib's object, IO and pixbuf libraries, which most runs never use.
//
// Notify() loads it once and returns its entry points, or null when it cannot be loaded
// (one error line). The library stays loaded until the process ends. Main thread.

#include <libnotify/notify.h>

namespace sdk {

struct NotifyApi {
    decltype(&::notify_init) init;
    decltype(&::notify_uninit) uninit;
    decltype(&::notify_notification_new) notificationNew;
    decltype(&::notify_notification_show) notificationShow;
    decltype(&::g_error_free) errorFree;
    decltype(&::g_object_unref) objectUnref;
};

const NotifyApi* Notify();

}  // namespace sdk
