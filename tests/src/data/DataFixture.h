/*
 * Gives data tests a context whose files, time and random numbers they control. A test writes its
 * configuration and tables, then calls InitGame; Restart drops the static game data and reopens
 * the same store file, so saved values live on while loaded ones do not. DataContext receives
 * plain pointers to the fixture's members, so Bind has to follow whenever the store object is
 * replaced.
 */
#pragma once
// A saved-state world in a temp folder: packaged resources, a real store, a
// manual clock and scripted random draws, bound as the data classes' context.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "tests/support/ProcessStateFixture.h"
#include "tests/support/TempDir.h"

class ScriptedRandom final : public engine::IRandom {
public:
    std::deque<int> values;  // answered in order, clamped into the asked range
    // With no value queued, or an empty range, it returns the lower bound and consumes nothing. A
    // queued 9 asked for with Range(0, 5) gives 4.
    int Range(int minInclusive, int maxExclusive) override {
        if (values.empty() || maxExclusive <= minInclusive) {
            return minInclusive;
        }
        int v = values.front();
        values.pop_front();
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
};

class DataFixture : public test_support::ProcessStateFixture {
protected:
    test_support::TempDir dir;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Resources> resources;
    engine::ManualClock clock{engine::DateTime::FromCivil({.year = 2026, .month = 12, .day = 23})};
    ScriptedRandom random;
    std::string appVersion = "1.0.0";

    void SetUp() override {
        ProcessStateFixture::SetUp();
        resources = std::make_unique<engine::Resources>(dir.Path() / "resources");
        OpenStore();
    }
    void TearDown() override { ProcessStateFixture::TearDown(); }
    void OpenStore() {
        // Closes the old store before opening the file again, so it is never held by two at once.
        store.reset();
        store = std::make_unique<engine::KeyValueStore>(
            engine::KeyValueStore::Open(dir.Path() / "store.db").value());
        Bind();
    }
    void Bind() {
        DataContext::Set({.store = store.get(),
                          .resources = resources.get(),
                          .clock = &clock,
                          .random = &random,
                          .appVersion = appVersion});
    }
    // A new process on the same files: process-wide state from first use again.
    void Restart(std::string version = "1.0.0") {
        GlobalGameData::ResetForTests();
        // Set before OpenStore, which passes the version on through Bind.
        appVersion = std::move(version);
        OpenStore();
    }
    void WriteConfig(const std::string& json) {
        dir.Write("resources/platforms/android/GameConfig.json", json);
    }
    // Rows first..last of one file: scene "scene_<n>", time 60 + n.
    void WriteTable(int from, int to, int first, int last, const std::string& extra = "") {
        std::string rows;
        for (int n = first; n <= last; ++n) {
            if (!rows.empty()) {
                rows += ",\n";
            }
            // extra is pasted in just before the closing brace, so it has to begin with a comma.
            rows += "{\"lvl\":" + std::to_string(n) + ",\"scene\":\"scene_" + std::to_string(n) +
                    "\",\"time\":" + std::to_string(60 + n) + extra + "}";
        }
        dir.Write("resources/platforms/android/diffs/LevelSettings_" + std::to_string(from) + "_" +
                      std::to_string(to) + ".json",
                  "{\"LevelsDiff\":[\n" + rows + "\n]}");
    }
    void InitGame() {
        // Expects Init to call back before it returns; a later callback would fail the assertion.
        bool done = false;
        GlobalGameData::Init([&] { done = true; });
        ASSERT_TRUE(done);
    }
};
