/*
 * Follows the tour bot through its stops and records what it does as a list of text events. The
 * show, hide and picture callbacks all append to that one list, so it holds the order across the
 * three kinds. The bot waits until the level screen is reported as shown, takes its pictures and
 * asks the runtime to quit; if the level does not come, it quits unfinished.
 */
#include "src/app/TourBot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/app/ProcessState.h"
#include "src/ui/UIManager.h"

namespace {

using quorvane::TourBot;

class TourBotTest : public ::testing::Test {
protected:
    // Shown screens are process-wide state, so it is cleared on both sides: for this test and for
    // whichever runs next.
    void SetUp() override { quorvane::ResetProcessState(); }
    void TearDown() override { quorvane::ResetProcessState(); }

    engine::Runtime rt{engine::RuntimeDef{.targetFrameRate = 60, .headless = true}};
    std::vector<std::string> events;  // "show:x", "shot:x", "hide:x" in the order they came

    quorvane::TourStop Stop(const std::string& name, bool withHide) {
        quorvane::TourStop stop{.name = name,
                                .show = [this, name] { events.push_back("show:" + name); }};
        // Without this the hide callback stays empty, which the bot has to accept: "rate" is
        // expected with no hide event.
        if (withHide) {
            stop.hide = [this, name] { events.push_back("hide:" + name); };
        }
        return stop;
    }
    TourBot& Tour(std::vector<quorvane::TourStop> stops) {
        return rt.CreateNode("TourBot").AddBehaviour<TourBot>(
            std::move(stops),
            [this](const std::string& name) { events.push_back("shot:" + name); });
    }
};

TEST_F(TourBotTest, VisitsEveryStopInTurnOnceTheLevelIsUpAndThenQuits) {
    auto& tour = Tour({Stop("pause", true), Stop("rate", false)});
    rt.Run({.maxFrames = 120});
    EXPECT_TRUE(events.empty()) << "nothing before the level is on screen";

    quorvane::ui::UIManager::ScreenShown("level");
    const double levelAt = rt.GetTime().UnscaledTotalTime();
    std::vector<double> shotTimes;
    // The limit of 60 s keeps a bot that fails to quit from hanging the test.
    while (!rt.QuitRequested() && rt.GetTime().UnscaledTotalTime() < levelAt + 60.0) {
        const auto before = events.size();
        // One frame at a time, so that each picture's time is known to within a frame.
        rt.Run({.maxFrames = 1});
        if (events.size() > before && events.back().starts_with("shot:")) {
            shotTimes.push_back(rt.GetTime().UnscaledTotalTime() - levelAt);
        }
    }
    const std::vector<std::string> expected = {"shot:level", "show:pause", "shot:pause",
                                               "hide:pause", "show:rate",  "shot:rate"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(rt.QuitRequested());
    EXPECT_TRUE(tour.Finished());
    EXPECT_EQ(tour.Shots(), (std::vector<std::string>{"level", "pause", "rate"}));
    // Each picture once its screen has settled.
    ASSERT_EQ(shotTimes.size(), 3u);
    // From one picture to the next the bot waits both the gap and the settling time; 0.05 s allows
    // for a few frames of rounding.
    EXPECT_GE(shotTimes[1] - shotTimes[0], TourBot::kGapSeconds + TourBot::kSettleSeconds - 0.05);
}

// Running ten seconds past the limit shows that the bot itself asks to quit, without a picture and
// without counting as finished.
TEST_F(TourBotTest, GivesUpWhenTheLevelNeverComesUp) {
    auto& tour = Tour({Stop("pause", true)});
    rt.Run({.maxSeconds = TourBot::kLevelWaitSeconds + 10.0});
    EXPECT_TRUE(rt.QuitRequested());
    EXPECT_FALSE(tour.Finished());
    EXPECT_TRUE(events.empty());
}

}  // namespace
