#pragma once
// Which renderer a window starts with, decided before any OpenGL context exists: making one
// loads the GL driver, and Mesa's CPU rasteriser alone maps ~52 MB of LLVM even when it is
// then dropped for SDL's software renderer (which blits into the window's framebuffer about
// ten times faster than a CPU GL fills a frame).
//   - SDL_RENDER_DRIVER names a driver: SDL's pick, kept whatever the GL turns out to be.
//   - LIBGL_ALWAYS_SOFTWARE on, or no GPU device node (DRM, NVIDIA, WSL's /dev/dxg): the GL
//     could only rasterise on the CPU, so the software renderer at once.
//   - otherwise an accelerated renderer, dropped for software when its GL is a CPU one.
// Pure: the environment and the device folder are passed in (tests give their own).

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class WindowRendererKind {
    Asked,     // the driver SDL_RENDER_DRIVER names
    Software,  // SDL's software renderer on the window's framebuffer
    Probe,     // accelerated, checked for a CPU GL after creation
};

struct WindowRendererChoice {
    WindowRendererKind kind = WindowRendererKind::Probe;
    std::string why;  // for the log

    // `env` reads a variable (null when unset); `devices` is normally /dev.
    static WindowRendererChoice Decide(const std::function<const char*(const char*)>& env,
                                       const std::filesystem::path& devices);
    // A GPU the GL could drive shows as a device node under `devices`.
    static bool GpuDeviceNode(const std::filesystem::path& devices);
};

}  // namespace engine
