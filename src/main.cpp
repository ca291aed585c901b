// Corvellan's entry point: reads the command line, sets up the platform and
// runs the frame loop.

#include <CLI/CLI.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"

int main(int argc, char** argv) {
    CLI::App app{"Corvellan — spot the differences"};
    bool headless = false;
    std::int64_t frames = -1;
    double seconds = -1.0;
    std::string dataDir;
    std::string contentDir;
    std::string logLevel = "info";
    app.add_flag("--headless", headless, "Run without a window, stepping virtual time");
    app.add_option("--frames", frames, "Exit after this many frames");
    app.add_option("--seconds", seconds, "Exit after this many seconds of frame time");
    app.add_option("--data-dir", dataDir, "Folder for saved state, caches and logs");
    app.add_option("--content", contentDir, "Folder of packaged content");
    app.add_option("--log-level", logLevel, "info, error or off");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetLevel(engine::Log::ParseLevel(logLevel));
    engine::Platform platform({.persistentDataDir = dataDir, .contentDir = contentDir});
    engine::Log::OpenFile(platform.PersistentDataPath());
    engine::Log::Info("Corvellan {} data:{}", engine::Platform::Version(),
                      platform.PersistentDataPath().string());

    if (frames < 0 && seconds < 0.0) {
        frames = 60;  // until the window lands the program shows a short headless run
    }
    engine::Runtime runtime({.targetFrameRate = 60, .headless = true});
    std::int64_t ran = runtime.Run({.maxFrames = frames, .maxSeconds = seconds});
    engine::Log::Info("ran {} frames", ran);
    return 0;
}
