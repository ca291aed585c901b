/*
 * Opens and configures SQLite connections and runs short statements on them, handing failures back
 * as values. Opening uses the file's own helpers: Run sets the sync mode, then the caller's check
 * sees the file, then QueryText asks for WAL and reads the answer. Both helpers compile through
 * Prepare and finalize their statement on return.
 */
#include "engine/store/Sqlite.h"

#include <utility>

namespace engine::sqlite {

// The message is copied into the Failure because SQLite owns the errmsg text and later calls on
// the connection overwrite it.
Failure LastFailure(sqlite3* db) {
    if (db == nullptr) {
        return Failure{SQLITE_NOMEM, "out of memory"};
    }
    return Failure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
}

Outcome<Db> OpenConnection(const std::filesystem::path& path, int busyTimeoutMs,
                           const Check& check) {
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Db db(raw);  // sqlite3_open_v2 hands out a handle even on failure; it must be closed
    if (rc != SQLITE_OK) {
        // The handle can be null when SQLite could not allocate one, which LastFailure covers. The
        // code returned by the open call itself takes precedence.
        Failure failure = LastFailure(db.get());
        failure.code = rc;
        return std::unexpected(std::move(failure));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // Closing must not write into a file that may be set aside as damaged; the
    // store's last connection to close folds the log in itself.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (auto sync = Run(db.get(), "PRAGMA synchronous=FULL"); !sync) {
        return std::unexpected(std::move(sync.error()));
    }
    if (check) {
        if (auto checked = check(db.get()); !checked) {
            return std::unexpected(std::move(checked.error()));
        }
    }
    // Reads the header, so a file that is not a database fails here at the latest.
    auto mode = QueryText(db.get(), "PRAGMA journal_mode=WAL");
    if (!mode) {
        return std::unexpected(std::move(mode.error()));
    }
    // SQLite answers a refused switch with an ordinary row naming the mode still in force, not
    // with an error: a reply of "delete" becomes "journal_mode stays 'delete'".
    if (*mode != "wal") {
        return std::unexpected(Failure{SQLITE_ERROR, "journal_mode stays '" + *mode + "'"});
    }
    return db;
}

Outcome<Statement> Prepare(sqlite3* db, std::string_view sql, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        return std::unexpected(LastFailure(db));
    }
    // Text holding only blanks or comments compiles with SQLITE_OK but yields a null statement.
    if (!statement) {
        return std::unexpected(Failure{SQLITE_MISUSE, "empty statement"});
    }
    return statement;
}

Outcome<void> Run(sqlite3* db, std::string_view sql) {
    auto statement = Prepare(db, sql, 0);
    if (!statement) {
        return std::unexpected(std::move(statement.error()));
    }
    int rc;
    while ((rc = sqlite3_step(statement->get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        return std::unexpected(LastFailure(db));
    }
    return {};
}

Outcome<std::string> QueryText(sqlite3* db, std::string_view sql) {
    auto statement = Prepare(db, sql, 0);
    if (!statement) {
        return std::unexpected(std::move(statement.error()));
    }
    std::string text;
    int rc = sqlite3_step(statement->get());
    if (rc == SQLITE_ROW) {
        // The pointer is valid only until the next step, so the text is copied before the loop
        // drains the remaining rows. A NULL column gives "", just like no row.
        if (const auto* p = sqlite3_column_text(statement->get(), 0)) {
            text.assign(reinterpret_cast<const char*>(p),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement->get(), 0)));
        }
        while ((rc = sqlite3_step(statement->get())) == SQLITE_ROW) {
        }
    }
    if (rc != SQLITE_DONE) {
        return std::unexpected(LastFailure(db));
    }
    return text;
}

}  // namespace engine::sqlite
