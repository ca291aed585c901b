#pragma once
// The game's saved key/value state: int, float and string values under text keys,
// in one SQLite file.
//
// File: table kv(key TEXT PRIMARY KEY, value TEXT, type TEXT), all NOT NULL and
// WITHOUT ROWID so a write touches one b-tree. The added `type` column is "int",
// "float" or "string" and tells the three kinds apart; values are stored as text
// (ints in decimal, floats in the shortest form that reads back to the same
// float). A row whose text does not read as its kind is loaded as a string.
// WAL journal, synchronous=FULL.
//
// Durability: every write is one committed transaction before it returns, so
// neither a killed process nor a power cut loses a write that reported success.
// Save() has nothing left to do and is kept for callers written against it.
// The log is copied back into the file by a WalCheckpointer thread, never by
// the writing call; the last connection to close folds in what is left, unless
// `checkpoint.foldLogOnClose` is off (the log then waits for the next open).
//
// Reads come from a map loaded at Open and changed only after a commit
// succeeded, so they never touch the disk and always match the file.
// Types: a getter answers its default when the key is absent or holds another
// kind (GetInt of a float or string key gives the default; nothing is converted).
// A setter replaces whatever kind the key held. HasKey is true for any kind.
//
// Failures are values: a write that fails returns an Error, logs one error
// line, and leaves the value readable as it was. Nothing here throws.
// A file that is not a usable store (not a database, damaged, failing
// integrity_check, foreign schema) is moved aside to "<name>.corrupt-<UTC time>"
// (with its -wal) and replaced by an empty store, with one error line. A -wal
// left with no database file beside it goes to "<name>.stale-<UTC time>-wal".
//
// Threads: one store per file per process, used from one thread (the main
// thread); only the checkpointer runs elsewhere, on its own connection.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Error.h"
#include "engine/store/Sqlite.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {

struct KeyValueStoreDef {
    WalCheckpointerDef checkpoint;
    int busyTimeoutMs = 1000;  // only another process holding the file can make a write wait
};

class KeyValueStore {
public:
    // Creates missing folders and the file. An unusable file is moved aside and
    // replaced (see above); a folder or file that cannot be written is an Error,
    // logged once here.
    static Result<KeyValueStore> Open(const std::filesystem::path& path,
                                      const KeyValueStoreDef& def = {});

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each costs one commit (an fsync of the log), except when the key already
    // holds exactly this value or, for DeleteKey, is absent: then nothing is written.
    Result<void> SetInt(std::string_view key, int value);
    Result<void> SetFloat(std::string_view key, float value);
    Result<void> SetString(std::string_view key, std::string_view value);
    Result<void> DeleteKey(std::string_view key);
    Result<void> DeleteAll();
    // Every write is already durable; this only reports whether the store is open.
    Result<void> Save();

    const std::filesystem::path& Path() const { return path_; }

    // Waits until the checkpointer has copied every write so far into the file
    // (see WalCheckpointer::WaitUntilCheckpointed). False on timeout or when the
    // store runs without a checkpointer. For tests and tools.
    bool WaitUntilCheckpointed(std::chrono::milliseconds timeout) const;

private:
    using Value = std::variant<int, float, std::string>;
    struct Statements {
        sqlite::Statement put;
        sqlite::Statement remove;
        sqlite::Statement removeAll;
        sqlite::Statement rollback;
    };

    KeyValueStore() = default;
    Result<void> Put(std::string_view op, std::string_view key, Value value);
    Result<void> Execute(std::string_view op, std::string_view key, sqlite3_stmt* statement);
    Result<void> Reject(std::string_view op, std::string_view key, std::string_view why);
    const Value* Find(std::string_view key) const;
    void Close() noexcept;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    // Close() tears these down in order: statements, then the connection whose
    // WAL hook points at the checkpointer, then the checkpointer.
    std::unique_ptr<WalCheckpointer> checkpointer_;
    sqlite::Db db_;
    Statements statements_;
};

}  // namespace engine
