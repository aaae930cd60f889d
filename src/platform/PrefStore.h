#pragma once
// The key-value preference store: integers, floats and strings by key, kept in "prefs.db" in the
// data folder. Everything is cached in memory when the store opens (lazily, at first use), so reads
// are map lookups; every write goes straight through to the database in its own transaction.
//
// Each key remembers the type it was last written with. Reading it as another type gives the
// default, as if the key were missing (an int key read with GetFloat is not converted).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int value);
  // Adds to an int key (a missing key counts as 0), holding at the ends of the int range; the read
  // and the write are one transaction on the file. Returns the new value.
  static int AddInt(std::string_view key, int amount);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);

  // True for a key of any type.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are already durable when the setter returns; this also flushes the write-ahead log into
  // the database file (call it when the app is paused or quits).
  static void Save();

  // Runs `writes` (calls of the setters) as one transaction: either all of them reach the file, or
  // none does and the store is read again from its file. False when the batch failed.
  static bool Batch(const std::function<void()>& writes);

  // Closes the database; the next call opens it again from the current data folder.
  static void Close();
};

}  // namespace eng
