/*
 * Records a scripted run to a file, plays it back through a second runtime and input system, and
 * expects the same touches frame by frame. The recorder is opened and added to the runtime before
 * the first step, and Finish is given the end time before Load reads the file. A second test feeds
 * broken files to Load and expects an error that names the line.
 */
#include "engine/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "InputFixture.h"
#include "tests/support/TempDir.h"

namespace input_test {
namespace {

class InputRecorderTest : public InputFixture {
protected:
    test_support::TempDir dir;
};

// What a run saw: the touches of every frame and the back key, as Input showed them.
std::vector<std::string> Seen(const std::vector<FrameRecord>& frames) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const auto& t : frames[i].touches) {
            // Positions are printed with six decimals, so two runs count as equal when they agree
            // to that precision.
            out.push_back(std::to_string(i) + ":" + std::to_string(t.fingerId) + ":" +
                          std::to_string(static_cast<int>(t.phase)) + ":" +
                          std::to_string(t.position.v.x) + "," + std::to_string(t.position.v.y));
        }
    }
    return out;
}

TEST_F(InputRecorderTest, APlayedBackRecordingGivesTheSameFrames) {
    engine::InputRecorder recorder(In());
    ASSERT_TRUE(recorder.Open(dir.Path() / "run.jsonl"));
    runtime.AddSystem(recorder);
    script->Tap(0.1, P(100, 200));
    script->Drag(0.3, P(300, 300), P(320, 500), 0.2, 4);
    script->Pinch(0.7, P(270, 480), 200.f, 320.f, 0.2, 3);
    script->KeyPress(1.1, engine::Key::Escape);
    // 90 frames are 1.5 s, which takes in the last event at 1.1 s and is the value expected for
    // endTime.
    Run(90);
    recorder.Finish(runtime.GetTime().UnscaledTotalTime());
    const auto first = Seen(frames_);
    // Keeps two empty lists from passing as a match.
    ASSERT_GT(first.size(), 10u);

    auto replay = engine::InputRecorder::Load(dir.Path() / "run.jsonl");
    ASSERT_TRUE(replay) << replay.error().message;
    EXPECT_NEAR(replay->endTime, 1.5, 0.02);
    engine::Runtime again{engine::RuntimeDef{.headless = true}};
    // Shares the fixture's screen, so both runs use the same window size.
    engine::InputSystem system2(screen);
    again.AddSystem(system2);
    system2.SetScript(replay->script);
    std::vector<FrameRecord> frames2;
    bool escape = false;
    for (int i = 0; i < 90; ++i) {
        again.Step(kDt);
        FrameRecord r;
        for (int t = 0; t < system2.GetInput().TouchCount(); ++t) {
            r.touches.push_back(system2.GetInput().GetTouch(t));
        }
        // BackPressed holds for one frame, so it is gathered over the whole run.
        escape = escape || system2.GetInput().BackPressed();
        frames2.push_back(std::move(r));
    }
    EXPECT_EQ(Seen(frames2), first);
    EXPECT_TRUE(escape);
}

TEST_F(InputRecorderTest, AMalformedLineIsRefusedByNumber) {
    for (const char* bad : {"not json", R"({"t":1,"touch":0,"phase":"sideways","x":1,"y":2})",
                            R"({"t":"1","key":"Escape","down":true})",
                            R"({"t":1,"touch":99,"phase":"began","x":1,"y":2})",
                            R"({"t":1,"key":"Hyper","down":true})"}) {
        std::ofstream(dir.Path() / "bad.jsonl") << R"({"t":0.5,"key":"Escape","down":true})"
                                                << "\n"
                                                << bad << "\n";
        auto replay = engine::InputRecorder::Load(dir.Path() / "bad.jsonl");
        ASSERT_FALSE(replay) << bad;
        EXPECT_NE(replay.error().message.find(":2:"), std::string::npos) << bad;
    }
    EXPECT_FALSE(engine::InputRecorder::Load(dir.Path() / "missing.jsonl"));
}

}  // namespace
}  // namespace input_test
