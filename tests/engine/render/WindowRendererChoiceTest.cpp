// The window's renderer is chosen from the environment and the device nodes alone, before
// any GL driver is loaded.
#include "engine/render/WindowRendererChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Each case gets its own device folder and its own map of variables, so neither the GPU nor the
// environment of the machine running the test can change the result.
TEST(WindowRendererChoice, EnvironmentAndDeviceNodesDecide) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> nodes;  // under the device folder
        WindowRendererKind expected;
    };
    // The cases fix an order of precedence. A driver named in SDL_RENDER_DRIVER beats
    // LIBGL_ALWAYS_SOFTWARE, an empty name counts as no name, and "software" gives Software rather
    // than Asked. Only with no driver named do the nodes matter, and a dri folder without a card
    // or render node counts as no GPU.
    const Case cases[] = {
        {"no GPU at all (a virtual display)", {}, {"null", "tty0"}, WindowRendererKind::Software},
        {"a DRM render node", {}, {"dri/renderD128"}, WindowRendererKind::Probe},
        {"a DRM card only", {}, {"dri/card0"}, WindowRendererKind::Probe},
        {"an empty DRM folder", {}, {"dri/by-path-x"}, WindowRendererKind::Software},
        {"NVIDIA's own nodes", {}, {"nvidia0", "nvidiactl"}, WindowRendererKind::Probe},
        {"WSL's GPU", {}, {"dxg"}, WindowRendererKind::Probe},
        {"the GL told to be software",
         {{"LIBGL_ALWAYS_SOFTWARE", "1"}},
         {"dri/renderD128"},
         WindowRendererKind::Software},
        {"the GL told not to be software",
         {{"LIBGL_ALWAYS_SOFTWARE", "0"}},
         {"dri/renderD128"},
         WindowRendererKind::Probe},
        {"a driver asked for, even without a GPU",
         {{"SDL_RENDER_DRIVER", "opengl"}},
         {},
         WindowRendererKind::Asked},
        {"a driver asked for over a software GL",
         {{"SDL_RENDER_DRIVER", "opengles2"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}},
         {"dri/renderD128"},
         WindowRendererKind::Asked},
        {"the software renderer asked for",
         {{"SDL_RENDER_DRIVER", "software"}},
         {"dri/renderD128"},
         WindowRendererKind::Software},
        {"an empty driver name", {{"SDL_RENDER_DRIVER", ""}}, {}, WindowRendererKind::Software},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dev;
        // Empty files take the place of device nodes, so the choice has to rest on their names and
        // not on opening them.
        for (const std::string& node : c.nodes) {
            dev.Write(node, "");
        }
        // Like getenv, this returns null for an unset variable, which keeps it distinct from one
        // set to "". The pointer refers into c.env, which outlives the call to Decide.
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const WindowRendererChoice choice = WindowRendererChoice::Decide(env, dev.Path());
        EXPECT_EQ(choice.kind, c.expected) << choice.why;
        EXPECT_FALSE(choice.why.empty());
    }
}

// A device folder that does not exist must read as "no node found" and not end in an exception.
TEST(WindowRendererChoice, AMissingDeviceFolderMeansNoGpu) {
    test_support::TempDir dev;
    EXPECT_FALSE(WindowRendererChoice::GpuDeviceNode(dev.Path() / "absent"));
}

}  // namespace
