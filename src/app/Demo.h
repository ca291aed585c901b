#pragma once
// A stand-in for the game until it is wired in: two cameras showing one
// picture as a top and a bottom view, a difference to tap, pinch and drag to
// zoom and pan both views at once. Remove with its call in main.cpp.

#include "engine/core/Platform.h"
#include "src/app/CommandLine.h"

class Demo {
public:
    // Returns the process exit code.
    static int Run(const CommandLine& cmd, const engine::Platform& platform);
};
