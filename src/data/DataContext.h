#pragma once
// The platform services the process-wide data classes (GlobalGameData,
// GameConfig, LevelSettings) work with, set once by the composition root and
// reset by tests.

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"

struct DataContext {
    engine::KeyValueStore* store = nullptr;
    const engine::Resources* resources = nullptr;
    const engine::IClock* clock = nullptr;
    engine::IRandom* random = nullptr;
    std::string appVersion;

    static DataContext& Current();
    static void Set(const DataContext& context) { Current() = context; }
    static void Reset() { Current() = DataContext{}; }

    // Store helpers that tolerate a missing store (tests of pure logic) and log failures.
    int GetInt(const char* key, int defaultValue) const;
    std::string GetString(const char* key, const std::string& defaultValue) const;
    bool HasKey(const char* key) const;
    void SetInt(const char* key, int value) const;
    void SetString(const char* key, const std::string& value) const;
    void DeleteKey(const char* key) const;
    void Save() const;
};
