// Corvellan's entry point: reads the command line, sets up the platform and
// runs the frame loop.

#include <malloc.h>

#include <cstdio>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/Display.h"
#include "src/app/CommandLine.h"
#include "src/app/GameApp.h"

int main(int argc, char** argv) {
    // Pictures are decoded on worker threads and freed on the main thread. With an arena
    // per thread that memory stayed in the workers' arenas: one arena took 4 MB off the
    // peak of five levels, at no cost in CPU that could be measured.
    mallopt(M_ARENA_MAX, 1);
    auto parsed = CommandLine::Parse(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) {
        return *code;
    }
    const CommandLine& cmd = std::get<CommandLine>(parsed);

    if (!cmd.headless && !engine::Display::DisplayAvailable()) {
        std::fprintf(stderr,
                     "corvellan: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Run it headless with --headless, or under a virtual display:\n"
                     "  xvfb-run corvellan\n");
        return 2;
    }

    engine::Log::SetLevel(engine::Log::ParseLevel(cmd.logLevel));
    engine::Platform platform(
        {.persistentDataDir = cmd.dataDir, .contentDir = cmd.contentDir, .locale = cmd.locale});
    engine::Log::OpenFile(platform.PersistentDataPath());
    engine::Log::Info("Corvellan {} data:{}", engine::Platform::Version(),
                      platform.PersistentDataPath().string());

    return GameApp::Run(cmd, platform);
}
