#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

int main(int argc, char** argv) {
    CLI::App app{"Corvellan"};
    bool headless = false;
    int frames = 0;
    std::string dataDir;
    app.add_flag("--headless", headless);
    app.add_option("--frames", frames);
    app.add_option("--data-dir", dataDir);
    CLI11_PARSE(app, argc, argv);
    engine::Log::Info("Corvellan {}", engine::Platform::Version());
    return 0;
}
