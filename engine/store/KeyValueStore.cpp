/*
 * Keeps typed values in a map in memory and writes each change through to one SQLite table. Open
 * clears away stray logs, has OpenWriter check and load the file, and sets an unusable file aside
 * before one more try. Reads come from the map alone; Put, DeleteKey and DeleteAll run a prepared
 * statement first and change the map once it has committed. Checkpoints are left to a
 * WalCheckpointer told of commits through SQLite's hook, or to SQLite itself when that cannot
 * start. The hook holds a raw pointer, so the connection must close before the checkpointer goes.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/UniqueFd.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL,"
    " type TEXT NOT NULL) WITHOUT ROWID";
// CheckFile also compiles this statement to test the shape of an existing table, so a change to
// its columns changes which files are accepted.
constexpr std::string_view kPut = "INSERT OR REPLACE INTO kv(key, value, type) VALUES(?1, ?2, ?3)";
constexpr std::string_view kRemove = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kRemoveAll = "DELETE FROM kv";
constexpr std::string_view kRollback = "ROLLBACK";
constexpr std::string_view kLoad = "SELECT key, value, type FROM kv";
constexpr int kFallbackAutoCheckpointPages = 1000;

// The "-shm" file is not listed because it is deleted, not kept: SQLite can rebuild it from the
// log.
constexpr std::array<std::string_view, 2> kLogSuffixes = {"-wal", "-journal"};

// Codes that say the file itself is unusable, as opposed to the disk, the
// folder's permissions or another process being in the way.
bool IsDamage(int code) {
    // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Zero-padded from year to second, so names sort by time. Two stamps within one second are equal,
// which MoveAside handles by numbering.
std::string UtcStamp() {
    const CivilTime t = SystemClock().UtcNow().Civil();
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

// Looks at the link itself, so a dangling symlink counts as existing.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Makes renames in the folder survive a power cut; best effort.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) {
        ::fsync(dir.Get());
    }
}

// A stale log must never meet a new database file: SQLite would replay it.
Result<void> MoveOrRemove(const fs::path& from, const fs::path& to) {
    if (!Exists(from)) {
        return {};
    }
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        // Losing the log's contents is accepted here, as leaving it in place could spoil the next
        // database. On success remove clears the error left by the rename.
        fs::remove(from, ec);
        if (ec) {
            return Fail(fmt::format("cannot remove {}: {}", from.string(), ec.message()));
        }
    }
    return {};
}

// Logs and shared memory left with no database file (a crash while a damaged
// file was being set aside) are moved away before SQLite sees them.
Result<void> SetAsideOrphans(const fs::path& path) {
    if (Exists(path)) {
        return {};
    }
    // Taken once, so a log and a journal moved together carry the same stamp.
    const std::string stamp = UtcStamp();
    for (std::string_view suffix : kLogSuffixes) {
        const fs::path log = WithSuffix(path, suffix);
        if (!Exists(log)) {
            continue;
        }
        const fs::path to = WithSuffix(path, ".stale-" + stamp + std::string(suffix));
        if (auto moved = MoveOrRemove(log, to); !moved) {
            return moved;
        }
        Log::Info("[KeyValueStore::Open] leftover {} without its database moved to {}",
                  log.string(), to.string());
    }
    std::error_code ec;
    // Removing a file that does not exist is no error, so ec is set only when a real one could not
    // be deleted.
    fs::remove(WithSuffix(path, "-shm"), ec);
    if (ec) {
        return Fail(fmt::format("cannot remove stale {}-shm: {}", path.string(), ec.message()));
    }
    return {};
}

// The database is renamed first and its logs after it. A crash in between leaves logs without a
// database, the state SetAsideOrphans clears at the next Open; the other order could leave a
// database parted from its log.
Result<fs::path> MoveAside(const fs::path& path) {
    const fs::path base = WithSuffix(path, ".corrupt-" + UtcStamp());
    fs::path target = base;
    // A rename replaces an existing target without a word, so a free name is looked for first: the
    // base, then "-1", "-2" and so on.
    for (int n = 1; Exists(target) && n < 1000; ++n) {
        target = WithSuffix(base, "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        return Fail(fmt::format("cannot move it aside: {}", ec.message()));
    }
    for (std::string_view suffix : kLogSuffixes) {
        // The suffix goes after the new name, so the file set aside and its log still belong
        // together for SQLite.
        if (auto moved = MoveOrRemove(WithSuffix(path, suffix), WithSuffix(target, suffix));
            !moved) {
            return std::unexpected(moved.error());
        }
    }
    fs::remove(WithSuffix(path, "-shm"), ec);
    if (ec) {
        return Fail(fmt::format("cannot remove {}-shm: {}", path.string(), ec.message()));
    }
    // Done last, so one sync covers the renames and the removal.
    SyncFolder(path.parent_path());
    return target;
}

// The index is the variant's, so the names must stay in the order int, float, string. They are
// stored in the type column and compared in OpenWriter, so renaming one turns existing rows of
// that kind into strings.
std::string_view TypeName(std::size_t index) {
    constexpr std::array<std::string_view, 3> names = {"int", "float", "string"};
    return names[index];
}

std::string Encode(const std::variant<int, float, std::string>& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return fmt::format("{}", *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        return fmt::format("{}", *f);  // shortest text that reads back to the same float
    }
    return std::get<std::string>(value);
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    // The whole text must be used up: "12" parses, while "12x" stops early and fails. A number out
    // of range, such as "99999999999" for an int, fails through ec.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Same stored form: floats by bits, so -0 replaces 0 and a NaN is not rewritten.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// The view points into SQLite's memory and ends with the next step or reset, so callers copy what
// they keep. The text is fetched before its size because that call may convert the value and
// change the byte count. SQL NULL comes back as empty.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The text must outlive the step (SQLITE_STATIC). A null pointer would bind SQL
// NULL, so empty text gets a real one.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLite takes this length as an int, and a larger size would turn negative or wrap in the
    // cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

struct OpenFailure {
    bool unusable = false;  // the file, not the folder or disk: set it aside and start again
    std::string message;
};

OpenFailure FromSqlite(const sqlite::Failure& failure) {
    return OpenFailure{IsDamage(failure.code), failure.message};
}

// Looks at the file as found, before anything is written to it, so a file set
// aside keeps its bytes. Reports damage as SQLITE_CORRUPT and a kv table of some
// other shape as SQLITE_FORMAT: both make the file unusable.
sqlite::Outcome<void> CheckFile(sqlite3* db) {
    // The argument 1 stops the check at the first problem; a sound file yields the single row
    // "ok".
    auto integrity = sqlite::QueryText(db, "PRAGMA integrity_check(1)");
    if (!integrity) {
        return std::unexpected(std::move(integrity.error()));
    }
    if (*integrity != "ok") {
        std::string report = *integrity;  // several lines; the log gets one
        std::replace(report.begin(), report.end(), '\n', ' ');
        return std::unexpected(sqlite::Failure{SQLITE_CORRUPT, "integrity_check: " + report});
    }
    auto tables = sqlite::QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'");
    if (!tables) {
        return std::unexpected(std::move(tables.error()));
    }
    if (*tables != "0") {
        // Preparing compiles the insert against the table without running it, so a kv table that
        // lacks one of the three columns fails here with nothing written. A file with no kv table
        // passes, and the schema statement adds one later.
        if (auto shape = sqlite::Prepare(db, kPut, 0); !shape) {
            return std::unexpected(sqlite::Failure{SQLITE_FORMAT, shape.error().message});
        }
    }
    return {};
}

// The db member comes first because members are destroyed in reverse order: when opening stops
// halfway, the statements go before the connection they belong to.
struct Opened {
    sqlite::Db db;
    sqlite::Statement put, remove, removeAll, rollback;
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
    int undecodable = 0;
};

// Nothing reaches the store until all of this has succeeded. The schema must run before the
// statements are prepared, since they name the table and would not compile on a new file.
std::expected<Opened, OpenFailure> OpenWriter(const fs::path& path, const KeyValueStoreDef& def) {
    Opened opened;
    auto db = sqlite::OpenConnection(path, def.busyTimeoutMs, CheckFile);
    if (!db) {
        return std::unexpected(FromSqlite(db.error()));
    }
    opened.db = std::move(*db);
    sqlite3* raw = opened.db.get();

    if (auto schema = sqlite::Run(raw, kSchema); !schema) {
        return std::unexpected(FromSqlite(schema.error()));
    }
    const std::pair<sqlite::Statement*, std::string_view> statements[] = {
        {&opened.put, kPut},
        {&opened.remove, kRemove},
        {&opened.removeAll, kRemoveAll},
        {&opened.rollback, kRollback},
    };
    for (auto [slot, sql] : statements) {
        auto statement = sqlite::Prepare(raw, sql);
        if (!statement) {
            return std::unexpected(FromSqlite(statement.error()));
        }
        *slot = std::move(*statement);
    }

    auto load = sqlite::Prepare(raw, kLoad, 0);
    if (!load) {
        return std::unexpected(FromSqlite(load.error()));
    }
    int rc;
    while ((rc = sqlite3_step(load->get())) == SQLITE_ROW) {
        sqlite3_stmt* row = load->get();
        const std::string_view text = ColumnText(row, 1);
        const std::string_view type = ColumnText(row, 2);
        std::variant<int, float, std::string> value;
        int i = 0;
        float f = 0.f;
        // A row of type "int" holding "12x" fails to parse and falls to the last branch: it is
        // kept as the string "12x" and counted, and GetInt then answers with its default.
        if (type == "int" && ParseWhole(text, i)) {
            value = i;
        } else if (type == "float" && ParseWhole(text, f)) {
            value = f;
        } else {
            // Rows of an unknown kind stay readable as text rather than vanish.
            opened.undecodable += type == "string" ? 0 : 1;
            value = std::string(text);
        }
        opened.values.insert_or_assign(std::string(ColumnText(row, 0)), std::move(value));
    }
    // Any other code means the rows ended early. A partial map must not pass for the whole, as
    // DeleteKey and DeleteAll skip the database when the map has nothing to delete.
    if (rc != SQLITE_DONE) {
        return std::unexpected(FromSqlite(sqlite::LastFailure(raw)));
    }
    return opened;
}

// SQLite calls this after a commit to the log, with the number of pages now in it. Any result but
// SQLITE_OK would make the statement report an error although its commit stands.
int OnWalCommit(void* checkpointer, sqlite3*, const char*, int walPages) {
    static_cast<WalCheckpointer*>(checkpointer)->OnCommit(walPages);
    return SQLITE_OK;
}

}  // namespace

Result<KeyValueStore> KeyValueStore::Open(const fs::path& path, const KeyValueStoreDef& def) {
    const auto fail = [&](std::string why) -> Result<KeyValueStore> {
        Log::Error("[KeyValueStore::Open] {} not opened: {}", path.string(), why);
        return Fail(std::move(why));
    };
    std::error_code ec;
    // A bare file name has no folder to create.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            return fail(fmt::format("cannot create its folder: {}", ec.message()));
        }
    }
    if (auto orphans = SetAsideOrphans(path); !orphans) {
        return fail(orphans.error().message);
    }

    auto opened = OpenWriter(path, def);
    if (!opened && opened.error().unusable) {
        // Copied because the second attempt overwrites opened, and the message is still needed for
        // the log.
        const std::string why = opened.error().message;
        auto aside = MoveAside(path);
        if (!aside) {
            return fail(why + "; " + aside.error().message);
        }
        Log::Error(
            "[KeyValueStore::Open] {} is not a usable store ({}); moved to {}, starting empty",
            path.string(), why, aside->string());
        // The path is free now, so this creates a new file. A second failure is returned whatever
        // its kind, so there is no loop of moving files aside.
        opened = OpenWriter(path, def);
    }
    if (!opened) {
        return fail(opened.error().message);
    }
    if (opened->undecodable > 0) {
        Log::Error(
            "[KeyValueStore::Open] {}: {} values not readable as their kind, kept as strings",
            path.string(), opened->undecodable);
    }

    KeyValueStore store;
    store.path_ = path;
    store.values_ = std::move(opened->values);
    store.db_ = std::move(opened->db);
    store.statements_ = Statements{std::move(opened->put), std::move(opened->remove),
                                   std::move(opened->removeAll), std::move(opened->rollback)};

    // Checkpoints stall the committing call, so the writer never runs them.
    sqlite3_wal_autocheckpoint(store.db_.get(), 0);
    WalCheckpointerDef checkpointDef = def.checkpoint;
    // The store's timeout replaces whatever the checkpoint settings held.
    checkpointDef.busyTimeoutMs = def.busyTimeoutMs;
    auto checkpointer = WalCheckpointer::Start(path, checkpointDef);
    if (checkpointer) {
        store.checkpointer_ = std::move(*checkpointer);
        // A connection has one slot for this hook, and sqlite3_wal_autocheckpoint uses the same
        // one. Turning automatic checkpoints off after this call would remove the hook, so the
        // order matters.
        sqlite3_wal_hook(store.db_.get(), OnWalCommit, store.checkpointer_.get());
    } else {
        // Stalls are better than a log that grows without end.
        Log::Error("[KeyValueStore::Open] {}: no background checkpoints ({}); writes checkpoint",
                   path.string(), checkpointer.error().message);
        sqlite3_wal_autocheckpoint(store.db_.get(), kFallbackAutoCheckpointPages);
    }
    return store;
}

// The hook inside the connection keeps pointing at the same checkpointer, since only the pointer
// to it changes owner. The source is left without a connection, which the assert in Find catches.
KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept
    : path_(std::move(other.path_)),
      values_(std::move(other.values_)),
      checkpointer_(std::move(other.checkpointer_)),
      db_(std::move(other.db_)),
      statements_(std::move(other.statements_)) {}

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this != &other) {
        // Closes the old connection while its checkpointer still exists. Assigning member by
        // member alone would replace the checkpointer first, with the old hook still pointing at
        // it.
        Close();
        path_ = std::move(other.path_);
        values_ = std::move(other.values_);
        checkpointer_ = std::move(other.checkpointer_);
        db_ = std::move(other.db_);
        statements_ = std::move(other.statements_);
    }
    return *this;
}

KeyValueStore::~KeyValueStore() {
    Close();
}

// Statements go first, since SQLite does not fully close a connection that still has some. The
// checkpointer goes last because the hook may use it until then. A second call finds everything
// empty and does nothing.
void KeyValueStore::Close() noexcept {
    statements_ = Statements{};
    if (db_ && !checkpointer_) {
        // Zero clears the flag, so with no checkpointer to do it, closing the last connection
        // moves the log into the database.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    db_.reset();
    checkpointer_.reset();
}

// The pointer stays good until that key is erased or the map is cleared, as map nodes do not move
// when others are added.
const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    assert(db_ && "use of a closed or moved-from KeyValueStore");
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Kinds are not converted: after SetFloat("a", 1), GetInt("a", 7) returns 7. GetFloat and
// GetString treat other kinds the same way.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

Result<void> KeyValueStore::SetInt(std::string_view key, int value) {
    return Put("SetInt", key, value);
}

Result<void> KeyValueStore::SetFloat(std::string_view key, float value) {
    return Put("SetFloat", key, value);
}

Result<void> KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Put("SetString", key, std::string(value));
}

Result<void> KeyValueStore::Put(std::string_view op, std::string_view key, Value value) {
    // Writing int 5 over int 5 costs no commit. Float 5 over int 5 differs in kind, so it is
    // written and the key changes type.
    if (const Value* current = Find(key); current && SameValue(*current, value)) {
        return {};  // already committed
    }
    const std::string text = Encode(value);
    const std::string_view type = TypeName(value.index());
    sqlite3_stmt* put = statements_.put.get();
    if (!BindText(put, 1, key) || !BindText(put, 2, text) || !BindText(put, 3, type)) {
        // Some parameters may already be bound to text that dies with this call, so they are
        // cleared before the statement is used again.
        sqlite3_clear_bindings(put);
        return Reject(op, key, "key or value too long");
    }
    // A failed write returns before the map is touched, so reads keep giving the last committed
    // value.
    if (auto done = Execute(op, key, put); !done) {
        return done;
    }
    // The lookup takes the string_view as it is; a std::string key is built only for a new entry.
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return {};
}

Result<void> KeyValueStore::DeleteKey(std::string_view key) {
    // Deleting an absent key succeeds without a commit.
    if (Find(key) == nullptr) {
        return {};
    }
    auto it = values_.find(key);
    sqlite3_stmt* remove = statements_.remove.get();
    if (!BindText(remove, 1, key)) {
        return Reject("DeleteKey", key, "key too long");
    }
    if (auto done = Execute("DeleteKey", key, remove); !done) {
        return done;
    }
    values_.erase(it);
    return {};
}

Result<void> KeyValueStore::DeleteAll() {
    assert(db_ && "use of a closed or moved-from KeyValueStore");
    // The map mirrors the table, so an empty one means there are no rows to delete.
    if (values_.empty()) {
        return {};
    }
    if (auto done = Execute("DeleteAll", {}, statements_.removeAll.get()); !done) {
        return done;
    }
    values_.clear();
    return {};
}

// Nothing is buffered, as each change has committed by the time its call returns. What is left to
// report is whether the store is open.
Result<void> KeyValueStore::Save() {
    if (!db_) {
        return Fail("store is closed");
    }
    return {};
}

// One statement in autocommit mode: it is its own transaction, committed (the
// log fsynced) before sqlite3_step returns.
Result<void> KeyValueStore::Execute(std::string_view op, std::string_view key,
                                    sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::string why;
    if (rc != SQLITE_DONE) {
        // Copied at once, because later calls on the connection may overwrite SQLite's message.
        why = sqlite3_errmsg(db_.get());
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // bound text points at the caller's memory
    if (rc == SQLITE_DONE) {
        return {};
    }
    // Zero means a transaction is still open; later writes would join it and not commit on their
    // own. The rollback was prepared at open, so it needs no compiling after a failure.
    if (!sqlite3_get_autocommit(db_.get())) {
        // Some I/O errors leave the implicit transaction open; never build on it.
        sqlite3_stmt* rollback = statements_.rollback.get();
        sqlite3_step(rollback);
        sqlite3_reset(rollback);
    }
    return Reject(op, key, why);
}

Result<void> KeyValueStore::Reject(std::string_view op, std::string_view key,
                                   std::string_view why) {
    // The key is logged quoted and escaped, so odd characters cannot break the line. The returned
    // error names the operation and the reason but not the key.
    Log::Error("[KeyValueStore::{}] {:?} not saved: {}", op, key, why);
    return Fail(fmt::format("{} not saved: {}", op, why));
}

bool KeyValueStore::WaitUntilCheckpointed(std::chrono::milliseconds timeout) const {
    // Without a background checkpointer this returns false at once and does not wait.
    return checkpointer_ && checkpointer_->WaitUntilCheckpointed(timeout);
}

}  // namespace engine
