/*
 * Gives each store test a folder of its own, a way to open a store or stop, and raw access to the
 * files and the database behind the store's back. A test declares its TempDir first, so that
 * stores declared later are destroyed, and their files closed, before the folder is removed. An
 * ErrorLines collects error lines only while it exists, so where it is declared decides which
 * opens and writes are counted.
 */
#pragma once
// Small fixtures shared by the store's tests: a temp folder per test, captured
// error lines, file helpers.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace store_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // same string then holds the real name.
        std::string pattern = (fs::temp_directory_path() / "corvellan-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        path_ = pattern;
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// The listener holds a pointer to this object, so the destructor must remove it. The mutex member
// also rules out copying and moving.
class ErrorLines {
public:
    ErrorLines() {
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                // Lines may be logged from another thread, so adding and reading share the lock,
                // and lines() hands out a copy.
                std::lock_guard lock(mutex_);
                lines_.emplace_back(line);
            }
        });
    }
    ~ErrorLines() { engine::Log::RemoveListener(id_); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline engine::KeyValueStore OpenOrDie(const fs::path& path,
                                       const engine::KeyValueStoreDef& def = {}) {
    auto store = engine::KeyValueStore::Open(path, def);
    EXPECT_TRUE(store.has_value()) << store.error().message;
    // There is no store to return after a failure, so the whole test program ends here.
    if (!store) {
        std::abort();
    }
    return std::move(*store);
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Looks only at direct entries of the folder and returns full paths in no particular order.
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Runs one statement on a connection of the test's own, outside the store.
inline void RawExec(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // Opening creates the file if it is absent, so this can also build a database from nothing.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace store_test
