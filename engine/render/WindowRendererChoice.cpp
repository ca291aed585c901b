/*
 * Picks a renderer kind from two environment variables and the device folder, without touching SDL
 * or GL. Decide runs its tests in order and returns at the first that settles it, so a named
 * driver outranks the LIBGL switch, and that outranks the device search.
 */
#include "engine/render/WindowRendererChoice.h"

#include <array>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// The comparison is case-sensitive: "off" is off, but "OFF" counts as on.
bool On(const char* v) {
    if (!v || !*v) {
        return false;
    }
    const std::string_view s(v);
    return s != "0" && s != "false" && s != "no" && s != "off";
}

// The name must be longer than the prefix: "card0" matches and a bare "card" does not.
bool StartsWith(const std::string& name, std::string_view prefix) {
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool WindowRendererChoice::GpuDeviceNode(const std::filesystem::path& devices) {
    std::error_code ec;
    // With the error code passed, a missing dri folder gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (StartsWith(name, "renderD") || StartsWith(name, "card")) {
            return true;
        }
    }
    // Drivers that bring their own GL without a DRM node.
    constexpr std::array<std::string_view, 2> kOthers{"nvidia0", "dxg"};
    for (std::string_view other : kOthers) {
        if (std::filesystem::exists(devices / other, ec)) {
            return true;
        }
    }
    return false;
}

WindowRendererChoice WindowRendererChoice::Decide(
    const std::function<const char*(const char*)>& env, const std::filesystem::path& devices) {
    if (const char* asked = env("SDL_RENDER_DRIVER"); asked && *asked) {
        if (std::string_view(asked) == "software") {
            return {WindowRendererKind::Software, "SDL_RENDER_DRIVER=software"};
        }
        return {WindowRendererKind::Asked, std::string("SDL_RENDER_DRIVER=") + asked};
    }
    if (On(env("LIBGL_ALWAYS_SOFTWARE"))) {
        return {WindowRendererKind::Software, "LIBGL_ALWAYS_SOFTWARE is set"};
    }
    if (!GpuDeviceNode(devices)) {
        return {WindowRendererKind::Software, "no GPU device"};
    }
    return {WindowRendererKind::Probe, "a GPU device is present"};
}

}  // namespace engine
