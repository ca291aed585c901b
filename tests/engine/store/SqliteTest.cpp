#include "engine/store/Sqlite.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// Every connection of the store (the store's own and the checkpointer's) opens through
// here: each must commit with synchronous=FULL (2) in WAL mode, or a commit that
// returned can be lost when the power goes.
TEST(SqliteConnection, EveryConnectionSyncsFullyInWalMode) {
    test_support::TempDir dir;
    const auto path = dir.Path() / "kv.db";
    for (int i = 0; i < 2; ++i) {
        auto db = engine::sqlite::OpenConnection(path, 1000);
        ASSERT_TRUE(db) << db.error().message;
        EXPECT_EQ(engine::sqlite::QueryText(db->get(), "PRAGMA synchronous").value(), "2");
        EXPECT_EQ(engine::sqlite::QueryText(db->get(), "PRAGMA journal_mode").value(), "wal");
    }
}

}  // namespace
