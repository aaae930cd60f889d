// Every test process gets a fresh data folder so stores and files never leak between runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/DataFolder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  char pattern[] = "/tmp/mma-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 2;
  eng::DataFolder::Set(dir);
  setenv("MMA_DATA_DIR", dir, 1);
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
