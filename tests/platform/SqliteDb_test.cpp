// A store's log reaches its file when a scene loads, not inside a write a frame waits for.
#include "platform/SqliteDb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/World.h"
#include "support/TempDir.h"

namespace {

constexpr eng::SqliteDb::Layout kTable{"CREATE TABLE IF NOT EXISTS t (v INTEGER); PRAGMA user_version = 1", "SELECT v FROM t", "t", 1};

// Rows of the table as the database file alone holds them (a copy without its log).
int RowsInFile(const std::filesystem::path& db, const std::filesystem::path& copy) {
  std::filesystem::remove(copy);
  std::filesystem::copy_file(db, copy);
  eng::SqliteDb file;
  if (!file.Open(copy, kTable)) return -1;
  eng::SqliteDb::Statement count = file.Prepare("SELECT COUNT(*) FROM t");
  return count.Next() ? static_cast<int>(count.ColumnInt(0)) : -1;
}

TEST(SqliteDbTest, WritesGoIntoTheFileAtTheNextSceneLoad) {
  testsupport::TempDir dir;
  const auto path = dir.path() / "store.db";
  eng::World::RegisterScene("CheckpointFixture", [](eng::World&) {});
  eng::World world;
  eng::SqliteDb db;
  ASSERT_TRUE(db.Open(path, kTable));
  eng::SqliteDb::Statement insert = db.Prepare("INSERT INTO t (v) VALUES (?1)");
  for (int i = 0; i < 3000; ++i) {  // past the 1000 pages at which SQLite would fold the log itself
    insert.BindInt(1, i);
    ASSERT_TRUE(insert.Run());
  }
  EXPECT_EQ(RowsInFile(path, dir.path() / "before.db"), 0) << "no write paid for a checkpoint";
  ASSERT_TRUE(world.LoadSceneNow("CheckpointFixture"));
  EXPECT_EQ(RowsInFile(path, dir.path() / "after.db"), 3000);
}

}  // namespace
