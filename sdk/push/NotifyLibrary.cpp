#include "sdk/push/NotifyLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace sdk {

namespace {

// The soname the development package links against (libnotify4).
constexpr const char* kLibrary = "libnotify.so.4";

template <typename F>
bool Bind(void* library, const char* name, F& entry) {
    // The handle's search covers the libraries it depends on, GLib's among them.
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (!entry) {
        engine::Log::Error("[NotificationCenter] {} lacks {}", kLibrary, name);
    }
    return entry != nullptr;
}

const NotifyApi* Load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::Log::Error("[NotificationCenter] cannot load {}: {}", kLibrary, dlerror());
        return nullptr;
    }
    static NotifyApi api{};
    bool ok = true;
    ok &= Bind(library, "notify_init", api.init);
    ok &= Bind(library, "notify_uninit", api.uninit);
    ok &= Bind(library, "notify_notification_new", api.notificationNew);
    ok &= Bind(library, "notify_notification_show", api.notificationShow);
    ok &= Bind(library, "g_error_free", api.errorFree);
    ok &= Bind(library, "g_object_unref", api.objectUnref);
    return ok ? &api : nullptr;
}

}  // namespace

const NotifyApi* Notify() {
    static const NotifyApi* api = Load();
    return api;
}

}  // namespace sdk
