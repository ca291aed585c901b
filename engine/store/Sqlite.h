#pragma once
// Owning handles for SQLite's C objects and the few calls every connection of
// ours shares. Connections here are used by one thread at a time (opened with
// SQLITE_OPEN_NOMUTEX); a statement belongs to the connection that made it and
// must be destroyed before it.

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine::sqlite {

struct DbCloser {
    // close_v2 defers the close until the last statement is finalized, so
    // destruction order can never leak the connection.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A failed SQLite call: the result code (extended) and a readable message.
struct Failure {
    int code = SQLITE_ERROR;
    std::string message;
};

template <typename T>
using Outcome = std::expected<T, Failure>;

using Check = std::function<Outcome<void>(sqlite3*)>;

// Opens (creating if absent) a read-write connection and applies what every
// connection to a store needs: extended result codes, the busy timeout,
// synchronous=FULL (NORMAL may lose a commit that returned when the power goes)
// and journal_mode=WAL. `check`, when given, looks at the file as found, before
// the switch to WAL writes to it.
Outcome<Db> OpenConnection(const std::filesystem::path& path, int busyTimeoutMs,
                           const Check& check = nullptr);

// Compiles one statement of constant text (persistent: it is kept and reused); no values are ever
// spliced into SQL.
Outcome<Statement> Prepare(sqlite3* db, std::string_view sql,
                           unsigned flags = SQLITE_PREPARE_PERSISTENT);

// Runs a constant statement to completion, discarding any rows.
Outcome<void> Run(sqlite3* db, std::string_view sql);

// Text of the first column of the first row of a constant statement ("" when none).
Outcome<std::string> QueryText(sqlite3* db, std::string_view sql);

// The connection's last error as a Failure.
Failure LastFailure(sqlite3* db);

}  // namespace engine::sqlite
