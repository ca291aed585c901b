/*
 * Gives each test one GameEventsAnalyticsManager on a fresh runtime, with its sent events
 * collected in provider.sent. SetUp builds the runtime but doesn't start the manager. Tests call
 * InitManager themselves, so they can first raise events or plant stored ones. Frames then moves
 * clock and runtime on together, and RestartProcess swaps the runtime while the saved files stay.
 */
#pragma once
// The game-events manager on a headless runtime over the saved-state world of
// DataFixture, with a provider that records what it is given.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/analytics/gameevents/GameEventsAnalyticsManager.h"

namespace analytics_test {

using quorvane::analytics::gameevents::GameEventsAnalyticsManager;
using quorvane::analytics::gameevents::GameEventsNames;

struct SentEvent {
    GameEventsNames name;
    nlohmann::json params;
    nlohmann::json additional;
    bool lateKeyStoredWhenSent = false;
    std::thread::id thread;
};

class RecordingProvider final
    : public quorvane::analytics::gameevents::IGameEventsAnalyticsProvider {
public:
    std::vector<SentEvent> sent;
    engine::KeyValueStore* store = nullptr;
    void SendEvent(GameEventsNames name, const nlohmann::json& params,
                   const nlohmann::json& additional) override {
        // Looked up at the moment of delivery, so a test can tell whether the stored late copy was
        // deleted before or after its event went out. Without a store it reads false.
        bool stored = store && store->HasKey(GameEventsAnalyticsManager::LateEventKey(name));
        sent.push_back({name, params, additional, stored, std::this_thread::get_id()});
    }
};

class AnalyticsFixture : public DataFixture {
protected:
    std::unique_ptr<engine::Runtime> rt;
    RecordingProvider provider;
    GameEventsAnalyticsManager* manager = nullptr;

    void SetUp() override {
        DataFixture::SetUp();
        GameEventsAnalyticsManager::ResetForTests();
        NewRuntime();
    }
    void TearDown() override {
        // The runtime goes first because it works with the fixture's clock and its manager with
        // the provider.
        rt.reset();
        GameEventsAnalyticsManager::ResetForTests();
        DataFixture::TearDown();
    }
    void NewRuntime() {
        // The old runtime is destroyed before the next is built, so two managers never overlap.
        rt.reset();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        auto& node = rt->CreateNode("GameEventsAnalyticsManager");
        manager = &node.AddBehaviour<GameEventsAnalyticsManager>();
        provider.store = store.get();
        manager->SetupDI({&provider});
    }
    // Starts the manager's service turn and runs it to its end.
    void InitManager() {
        rt->Tasks().Start(manager->InitService({}));
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the step, so code run in a frame already sees that frame's
            // time.
            clock.Advance(1.0 / 60.0);
            rt->Step(1.f / 60.f);
        }
    }
    // A new process over the same files.
    void RestartProcess() {
        GameEventsAnalyticsManager::ResetForTests();
        Restart();
        provider.sent.clear();
        NewRuntime();
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& e : provider.sent) {
            names.emplace_back(quorvane::analytics::gameevents::GameEventName(e.name));
        }
        return names;
    }
};

}  // namespace analytics_test
