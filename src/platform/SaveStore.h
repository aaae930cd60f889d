#pragma once
// The tagged save-file store: small named "files" of tagged values, kept in "saves.db" in the data
// folder. A path is the file name, then "?tag=", then the tag ("ALL_MY_FIGHTERS.txt?tag=Bob"); a
// path without "?tag=" addresses the whole file for Exists and Delete, and the file's untagged
// value (the empty tag) for Load and Save. File names and tags are compared exactly: names that
// differ only in letter case are different files. A file exists while it holds at least one tag.
//
// Like the preference store, everything is cached in memory when the store opens (lazily, at first
// use) and every write goes straight through to the database in its own transaction.
//
// Each tag keeps the type it was saved with; loading it as another type converts:
//   to int:    float rounds to nearest (clamped to the int range), bool gives 0/1, text is parsed
//              as a number ("12", " 7 ", "2.6" -> 3).
//   to float:  int and bool convert exactly (bool 0/1), text is parsed as a number.
//   to bool:   numbers are true when not zero; text "true"/"false" (any case) or a number.
//   to string: int in decimal, float in the shortest form that reads back exactly, bool as
//              "true"/"false", colour as "r,g,b,a".
//   to colour: only text of three or four comma-separated numbers ("r,g,b[,a]", a = 1 if absent).
// Anything else (unparseable text, a colour read as a number, NaN read as int or bool) gives the
// default, silently, as a missing tag does.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {

class SaveFiles {
 public:
  // A file (path without tag) or one tag of a file.
  static bool Exists(std::string_view path);

  static std::string LoadString(std::string_view path, std::string_view def = "");
  static int LoadInt(std::string_view path, int def = 0);
  static float LoadFloat(std::string_view path, float def = 0.0f);
  static bool LoadBool(std::string_view path, bool def = false);
  static Color LoadColor(std::string_view path, Color def = Color{});

  // Saving over an existing tag keeps its place in the file's tag order.
  static void Save(std::string_view path, const std::string& value);
  static void Save(std::string_view path, const char* value);  // so literals do not pick the bool overload
  static void Save(std::string_view path, int value);
  static void Save(std::string_view path, float value);
  static void Save(std::string_view path, bool value);
  static void Save(std::string_view path, Color value);

  // One tag, or the whole file for a path without tag; nothing happens when it does not exist.
  static void Delete(std::string_view path);
  static void DeleteAll();

  // The tags of a file (a file name, without "?tag=") in the order they were first saved.
  static std::vector<std::string> TagsOf(std::string_view file);
  // The value of every tag of the file as LoadString gives it, in the order of TagsOf.
  static std::vector<std::string> LoadStringsOf(std::string_view file);

  // Runs `writes` (calls of Save and Delete) as one transaction: either all of them reach the file,
  // or none does and the store is read again from its file. False when the batch failed.
  static bool Batch(const std::function<void()>& writes);

  // Closes the database; the next call opens it again from the current data folder.
  static void Close();
};

// Both stores together: the runner and tests switch the data folder with these.
namespace Stores {
// Closes both stores; each opens again at its next use.
void Close();
// Closes both stores so that the next use reads them again from DataFolder::Path().
void Reopen();
}  // namespace Stores

}  // namespace eng
