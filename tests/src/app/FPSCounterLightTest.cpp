// The session frame rate from a scripted run: the loop's own pace, and which of its frames
// reached the screen, phase by phase in virtual time.
#include "src/app/FPSCounterLight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

using quorvane::FPSCounterLight;

namespace {

struct Phase {
    int loopFps;    // passes of the loop a second
    int showEvery;  // every n-th pass reaches the screen; 0: none does
    double seconds;
};

int SessionFps(const std::vector<Phase>& phases, bool countShown) {
    engine::Runtime runtime;
    std::uint64_t shown = 0;
    auto& counter = runtime.CreateNode("FPS").AddBehaviour<FPSCounterLight>(
        countShown ? std::function<std::uint64_t()>([&shown] { return shown; })
                   : std::function<std::uint64_t()>());
    for (const Phase& p : phases) {
        const int passes = static_cast<int>(p.seconds * p.loopFps);
        for (int i = 1; i <= passes; ++i) {
            runtime.Step(1.f / static_cast<float>(p.loopFps));
            if (p.showEvery > 0 && i % p.showEvery == 0) {
                ++shown;  // drawn at the end of this pass, seen by the next
            }
        }
    }
    return counter.SessionFPS();
}

TEST(FPSCounterLight, CountsFramesThatReachedTheScreenWhileThingsMove) {
    struct Case {
        const char* what;
        std::vector<Phase> phases;
        int expected;
    };
    const Case cases[] = {
        {"play at the full rate", {{60, 1, 3.0}}, 60},
        {"ornaments only, the loop at their rate", {{30, 1, 3.0}}, 30},
        {"ornaments only while the loop runs at 60", {{60, 2, 3.0}}, 30},
        {"a long still screen does not pull the figure down",
         {{60, 1, 2.0}, {10, 0, 20.0}, {60, 1, 2.0}},
         60},
        {"the still loop alone gives no figure", {{10, 0, 5.0}}, 0},
        // Samples of 60, 43 (30 frames over the 0.7 s holding the hitch) and 60.
        {"a hitch while moving shows", {{60, 1, 1.0}, {60, 0, 0.2}, {60, 1, 1.0}}, 54},
        {"moments shorter than a sample between still stretches are left out",
         {{60, 1, 2.0}, {10, 0, 1.0}, {60, 1, 0.3}, {10, 0, 1.0}},
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SessionFps(c.phases, true), c.expected);
    }
}

TEST(FPSCounterLight, WithoutAScreenCountEveryPassCounts) {
    EXPECT_EQ(SessionFps({{60, 0, 3.0}}, false), 60);
    EXPECT_EQ(SessionFps({{10, 0, 3.0}}, false), 10);
}

}  // namespace
