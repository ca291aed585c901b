#pragma once
// The composition root: opens the display, the saved state and the content,
// builds the engine systems and the game, and runs the frame loop.

#include "engine/core/Platform.h"
#include "src/app/CommandLine.h"

class GameApp {
public:
    // The process exit code.
    static int Run(const CommandLine& cmd, const engine::Platform& platform);
};
