/*
 * Binds the libnotify and GLib functions the program calls at run time and hands them out as one
 * table.
 */
#include "sdk/push/NotifyLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace sdk {

namespace {

// The soname the development package links against (libnotify4).
constexpr const char* kLibrary = "libnotify.so.4";

const NotifyApi* Load() {
    const auto library = engine::SharedLibrary::Open(kLibrary, "[NotificationCenter]");
    if (!library) {
        return nullptr;
    }
    static NotifyApi api{};
    bool ok = true;
    ok &= library->Bind("notify_init", api.init);
    ok &= library->Bind("notify_uninit", api.uninit);
    ok &= library->Bind("notify_notification_new", api.notificationNew);
    ok &= library->Bind("notify_notification_show", api.notificationShow);
    ok &= library->Bind("g_error_free", api.errorFree);
    ok &= library->Bind("g_object_unref", api.objectUnref);
    // A single missing function makes the whole table unavailable, so callers need only one null
    // check.
    return ok ? &api : nullptr;
}

}  // namespace

const NotifyApi* Notify() {
    // The static also keeps a null result, so a failed load is not tried again.
    static const NotifyApi* api = Load();
    return api;
}

}  // namespace sdk
