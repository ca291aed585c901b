// One reset puts back every process-wide state a case can leave behind.

#include "src/app/ProcessState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/DeviceTools.h"
#include "src/services/DLCLoadSceneWorker.h"
#include "src/ui/UIManager.h"
#include "tests/support/ProcessStateFixture.h"

namespace {

class ProcessStateTest : public test_support::ProcessStateFixture {};

// Walks a table of process-wide states: each is changed, checked to be changed, reset and checked
// again. LANG is pinned first, so that the language expected after the reset is the same on every
// machine.
TEST_F(ProcessStateTest, EveryProcessWideStateIsBackToFirstUse) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    engine::Runtime rt;
    // The data context only borrows a pointer to this clock; the reset in the loop drops it before
    // the clock goes out of scope.
    engine::ManualClock clock;
    // Only its address is used, as the key under which both events know their subscriber.
    int subscriber = 0;
    // A state added to the reset needs a pair here: dirty moves it away from first use, and clean
    // tells whether it is back there.
    struct Case {
        const char* name;
        std::function<void()> dirty;
        std::function<bool()> clean;
    };
    const std::vector<Case> cases{
        {"run-time flags",
         [] {
             GlobalGameData::Pause = true;
             GlobalGameData::CurrentGameState = GlobalGameData::GameStates::InGame;
             GlobalGameData::LevelsPerSessionFinished = 4;
         },
         [] {
             // All three flags have to be back, so forgetting one of them is enough to fail the
             // case.
             return !GlobalGameData::Pause && GlobalGameData::LevelsPerSessionFinished == 0 &&
                    GlobalGameData::CurrentGameState == GlobalGameData::GameStates::Other;
         }},
        {"data context", [&] { DataContext::Set({.clock = &clock}); },
         [] { return DataContext::Current().clock == nullptr; }},
        {"screen manager",
         [&] { rt.CreateNode("ui").AddBehaviour<quorvane::ui::UIManager>().Register(); },
         [] { return quorvane::ui::UIManager::Instance() == nullptr; }},
        {"device locale", [] { devicetools::DeviceTools::SetDeviceLocale("pt_BR"); },
         [] { return devicetools::DeviceTools::GetAndroidDeviceLanguageData().LangCode == "en"; }},
        {"download progress subscribers",
         [&] {
             quorvane::services::DLCLoadSceneWorker::OnLoadProgressChangedEvent().Add(
                 &subscriber, [](int, float) {});
             quorvane::services::DLCLoadSceneWorker::OnLoadCompleteEvent().Add(&subscriber,
                                                                               [](int) {});
         },
         [&] {
             return !quorvane::services::DLCLoadSceneWorker::OnLoadProgressChangedEvent().Contains(
                        &subscriber) &&
                    !quorvane::services::DLCLoadSceneWorker::OnLoadCompleteEvent().Contains(
                        &subscriber);
         }},
    };
    for (const auto& c : cases) {
        c.dirty();
        // Without this check a case whose dirty step changed nothing would pass even if the reset
        // left that state alone.
        EXPECT_FALSE(c.clean()) << c.name << ": the case does not dirty anything";
        // Runs inside the loop, so each case starts from reset state and a failure is reported
        // under its own name.
        quorvane::ResetProcessState();
        EXPECT_TRUE(c.clean()) << c.name;
    }
}

}  // namespace
