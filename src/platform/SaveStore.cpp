/*
 * Answers every load from a map of files and tags, read whole from SQLite at first use, and sends
 * each change to the map first and the database second. Split cuts a path into file and tag, Find
 * looks the pair up, and a visitor converts the stored variant to the type asked for. All calls
 * share the one State held by Slot(), so a change that cannot reach the disk still shows in later
 * loads until the store closes.
 */
#include "platform/SaveStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SafeName.h"
#include "platform/SafeNumber.h"
#include "platform/PrefStore.h"
#include "platform/SqliteDb.h"

namespace eng {

namespace {

constexpr const char* kFileName = "saves.db";
constexpr std::string_view kTagMark = "?tag=";

// seq gives the order in which a file's tags were first saved; the value column has no declared
// type, so each value keeps the storage class it was bound with, and the CHECK ties it to the tag
// (and so allows only the five types: a list of them, "type IN (...)", cost every write a temporary index).
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS entries (
  file  TEXT NOT NULL COLLATE BINARY,
  tag   TEXT NOT NULL COLLATE BINARY,
  seq   INTEGER NOT NULL,
  type  TEXT NOT NULL,
  value NOT NULL CHECK ((type = 'string' AND typeof(value) = 'text') OR
                        (type = 'int' AND typeof(value) = 'integer') OR
                        (type = 'float' AND typeof(value) = 'real') OR
                        (type = 'bool' AND typeof(value) = 'integer' AND value IN (0, 1)) OR
                        (type = 'color' AND typeof(value) = 'text')),
  PRIMARY KEY (file, tag)
) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";
// LoadRows reads these columns by position, 0 for file to 4 for value, so a change of order here
// must be made there too.
constexpr std::string_view kSelectAll = "SELECT file, tag, seq, type, value FROM entries";
constexpr SqliteDb::Layout kLayout{kSchema, kSelectAll, "entries", 1};

// Index order matches the type names below.
using Value = std::variant<std::string, int, float, bool, Color>;
// The type column holds these names: the CHECK in kSchema and ReadValue spell out the same five,
// so a new type must be added in all three places and to Value.
constexpr const char* kTypeNames[] = {"string", "int", "float", "bool", "color"};

struct Entry {
  Value value;
  std::int64_t seq = 0;
};

// Lets string_view paths find std::string entries without building a string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <typename V>
using NameMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
using TagMap = NameMap<Entry>;

// Members are destroyed in reverse order, so the statements go before the db they were prepared
// on; keep db declared first.
struct State {
  SqliteDb db;
  NameMap<TagMap> files;
  std::int64_t nextSeq = 1;
  SqliteDb::Statement upsert;
  SqliteDb::Statement eraseTag;
  SqliteDb::Statement eraseFile;
  SqliteDb::Statement eraseAll;
  bool inBatch = false;
  bool batchFailed = false;  // a write inside the running batch failed
};

// Both views point into the path given to Split, so an Address must not outlive that text.
struct Address {
  std::string_view file;
  std::string_view tag;
  // Tells "a.txt" from "a.txt?tag=": both have an empty tag and load the same value, but Exists
  // and Delete take the first as the whole file.
  bool hasTag = false;
  bool valid = true;
};

// A file name that could reach another file, or a tag with a NUL, is refused: the caller gets
// the default, as for a missing entry.
Address Split(std::string_view path) {
  // The first mark splits the path and later ones stay in the tag: "a?tag=b?tag=c" gives file "a"
  // and tag "b?tag=c".
  const std::size_t mark = path.find(kTagMark);
  Address a = mark == std::string_view::npos
                  ? Address{path, {}, false}
                  : Address{path.substr(0, mark), path.substr(mark + kTagMark.size()), true};
  if (!IsSafeName(a.file) || a.tag.find('\0') != std::string_view::npos) {
    Log::Warning("Refused save-file name: " + std::string(a.file.substr(0, a.file.find('\0'))));
    a.valid = false;
  }
  return a;
}

// ---- Conversions between stored and requested types ----

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be one number, so "12abc" gives nothing, and so does a value outside
// the double range. from_chars accepts "nan", which is why RoundToInt and FromNumber test for NaN.
std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading plus, so it is dropped here; "+-5" keeps its plus and is refused
  // instead of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The range tests come first because
// lround has no specified result for a value too big for long; what passes them still fits, as
// 2147483646.7 gives INT_MAX.
int RoundToInt(double d, int def) {
  if (std::isnan(d)) return def;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::lround(d));
}

std::string FormatFloat(float f) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, result.ptr);
}

std::string FormatColor(const Color& c) {
  return FormatFloat(c.r) + "," + FormatFloat(c.g) + "," + FormatFloat(c.b) + "," + FormatFloat(c.a);
}

// Cuts the text at commas and parses each piece: "1,0.5,0" fills three parts and alpha keeps its
// 1. An empty piece refuses the whole text, so "1,0,0," is not a colour.
std::optional<Color> ParseColor(std::string_view text) {
  float parts[4] = {0, 0, 0, 1};
  int count = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    // Reached with four parts only when a comma followed the fourth, so a fifth piece is refused
    // before it could be written past the array.
    if (count == 4) return std::nullopt;
    const std::optional<double> n = ParseNumber(text.substr(0, comma));
    if (!n) return std::nullopt;
    parts[count++] = static_cast<float>(*n);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count < 3) return std::nullopt;
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

struct ToInt {
  int def;
  int operator()(const std::string& s) const {
    const std::optional<double> n = ParseNumber(s);
    return n ? RoundToInt(*n, def) : def;
  }
  int operator()(int i) const { return i; }
  int operator()(float f) const { return RoundToInt(f, def); }
  int operator()(bool b) const { return b ? 1 : 0; }
  int operator()(const Color&) const { return def; }
};

struct ToFloat {
  float def;
  float operator()(const std::string& s) const {
    const std::optional<double> n = ParseNumber(s);
    return n ? static_cast<float>(*n) : def;
  }
  float operator()(int i) const { return static_cast<float>(i); }
  float operator()(float f) const { return f; }
  float operator()(bool b) const { return b ? 1.0f : 0.0f; }
  float operator()(const Color&) const { return def; }
};

struct ToBool {
  bool def;
  // NaN compares unequal to 0, so without the test it would read as true.
  bool FromNumber(double d) const { return std::isnan(d) ? def : d != 0.0; }
  bool operator()(const std::string& s) const {
    const std::string_view t = Trim(s);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    const std::optional<double> n = ParseNumber(t);
    return n ? FromNumber(*n) : def;
  }
  bool operator()(int i) const { return i != 0; }
  bool operator()(float f) const { return FromNumber(f); }
  bool operator()(bool b) const { return b; }
  bool operator()(const Color&) const { return def; }
};

struct ToText {
  std::string operator()(const std::string& s) const { return s; }
  std::string operator()(int i) const { return std::to_string(i); }
  std::string operator()(float f) const { return FormatFloat(f); }
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(const Color& c) const { return FormatColor(c); }
};

struct ToColor {
  Color def;
  Color operator()(const std::string& s) const { return ParseColor(s).value_or(def); }
  Color operator()(const Color& c) const { return c; }
  template <typename Number>
  Color operator()(Number) const {
    return def;
  }
};

// ---- Opening and loading ----

std::optional<Value> ReadValue(const SqliteDb::Statement& row, std::string_view type, int column) {
  if (type == "string") return Value(std::string(row.ColumnText(column)));
  if (type == "int") return Value(ClampInt(row.ColumnInt(column), INT_MIN, INT_MAX));
  if (type == "float") return Value(static_cast<float>(row.ColumnDouble(column)));
  if (type == "bool") return Value(row.ColumnInt(column) != 0);
  if (type == "color") {
    if (const std::optional<Color> c = ParseColor(row.ColumnText(column))) return Value(*c);
  }
  return std::nullopt;
}

// False means the statement could not be prepared or reading broke off; s may then hold part of
// the rows, which OpenStore clears.
bool LoadRows(State& s) {
  SqliteDb::Statement select = s.db.Prepare(kSelectAll);
  if (!select.IsValid()) return false;
  int skipped = 0;
  while (select.Next()) {
    std::optional<Value> value = ReadValue(select, select.ColumnText(3), 4);
    if (!value) {
      ++skipped;
      continue;
    }
    const std::int64_t seq = select.ColumnInt(2);
    // A stored sequence number at the top of the range holds there instead of wrapping.
    if (seq >= s.nextSeq) s.nextSeq = seq == INT64_MAX ? seq : seq + 1;
    TagMap& tags = s.files[std::string(select.ColumnText(0))];
    tags.emplace(std::string(select.ColumnText(1)), Entry{std::move(*value), seq});
  }
  // Next() ends the loop on an error too, so this tells a broken read from the last row.
  if (select.Failed()) return false;
  if (skipped > 0) Log::Warning("Store saves.db: skipped " + std::to_string(skipped) + " unreadable entries");
  return true;
}

// Returns a State even when Open or Quarantine fails, with empty maps and the statements
// unprepared, so Store() can always dereference it.
std::unique_ptr<State> OpenStore() {
  auto state = std::make_unique<State>();
  SqliteDb& db = state->db;
  if (!db.Open(DataFolder::Path() / kFileName, kLayout)) return state;
  if (!db.IsReadOnly() && !db.RebuildTableIf("entries", "type IN (", kSchema)) {
    Log::Warning("Store saves.db: cannot update its table (" + db.LastError() + "); it keeps the old form");
  }
  if (!LoadRows(*state)) {
    state->files.clear();
    state->nextSeq = 1;
    if (!db.Quarantine("cannot read table entries: " + db.LastError())) return state;
  }
  // seq is missing from the update, so an overwritten row keeps the number of its first save, as
  // its Entry does.
  state->upsert = db.Prepare(
      "INSERT INTO entries (file, tag, seq, type, value) VALUES (?1, ?2, ?3, ?4, ?5) "
      "ON CONFLICT (file, tag) DO UPDATE SET type = excluded.type, value = excluded.value");
  state->eraseTag = db.Prepare("DELETE FROM entries WHERE file = ?1 AND tag = ?2");
  state->eraseFile = db.Prepare("DELETE FROM entries WHERE file = ?1");
  state->eraseAll = db.Prepare("DELETE FROM entries");
  return state;
}

std::unique_ptr<State>& Slot() {
  static std::unique_ptr<State> state;
  return state;
}

State& Store() {
  std::unique_ptr<State>& state = Slot();
  if (!state) state = OpenStore();
  return *state;
}

// ---- Reading and writing ----

const Value* Find(std::string_view path) {
  // The pointer returned leads into the cache: adding other tags leaves it good, but deleting the
  // tag or closing the store does not.
  const State& s = Store();
  const Address a = Split(path);
  if (!a.valid) return nullptr;
  const auto file = s.files.find(a.file);
  if (file == s.files.end()) return nullptr;
  const auto tag = file->second.find(a.tag);
  return tag == file->second.end() ? nullptr : &tag->second.value;
}

// For a statement that failed. The map keeps its change, and inside a batch the flag records the
// failure, since Put and Delete return nothing.
void Report(State& s, std::string_view what, std::string_view path) {
  if (s.inBatch) s.batchFailed = true;
  SqliteDb::NoteLostChange();
  Log::Warning("Store saves.db: cannot " + std::string(what) + " \"" + std::string(path) + "\" (" + s.db.LastError() +
               ")");
}

// False when the change could not reach the disk (it stays in memory for the session).
bool Writable(State& s) {
  if (s.db.IsOpen() && !s.db.IsReadOnly()) return true;
  SqliteDb::NoteLostChange();
  return false;
}

// The type held by the variant chooses both the type name and the bind call, which must agree for
// the row to pass the CHECK.
void Write(State& s, std::string_view path, const Address& a, const Entry& entry) {
  if (!Writable(s)) return;
  SqliteDb::Statement& st = s.upsert;
  std::string colorText;  // bound text must live until the statement has run
  st.BindText(1, a.file);
  st.BindText(2, a.tag);
  st.BindInt(3, entry.seq);
  st.BindText(4, kTypeNames[entry.value.index()]);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          st.BindText(5, v);
        } else if constexpr (std::is_same_v<T, float>) {
          st.BindDouble(5, v);
        } else if constexpr (std::is_same_v<T, Color>) {
          colorText = FormatColor(v);
          st.BindText(5, colorText);
        } else {
          // Takes int and bool; a bool becomes 0 or 1, the two values the CHECK allows it.
          st.BindInt(5, v);
        }
        if (!st.Run()) Report(s, "write", path);
      },
      entry.value);
}

template <typename T, typename V>
void Put(std::string_view path, V&& value) {
  // T is the type stored, V the type passed: the const char* overload passes a string_view, so
  // comparing it with old text builds no string.
  State& s = Store();
  const Address a = Split(path);
  if (!a.valid) return;
  auto file = s.files.find(a.file);
  // The empty TagMap gets its first tag below, so no file stays without tags.
  if (file == s.files.end()) file = s.files.emplace(std::string(a.file), TagMap{}).first;
  TagMap& tags = file->second;
  auto tag = tags.find(a.tag);
  if (tag == tags.end()) {
    Entry entry{Value(std::in_place_type<T>, std::forward<V>(value)), s.nextSeq};
    // At INT64_MAX the counter stays put, as signed overflow is undefined; later tags then share
    // that number.
    if (s.nextSeq < INT64_MAX) ++s.nextSeq;
    tag = tags.emplace(std::string(a.tag), std::move(entry)).first;
  } else {
    // Saving what is already stored costs nothing, so per-frame saves stay cheap.
    if (const T* old = std::get_if<T>(&tag->second.value); old && *old == value) return;
    // Also runs when just the type differs: saving int 1 over bool true rewrites the row as an
    // int.
    tag->second.value.template emplace<T>(std::forward<V>(value));
  }
  Write(s, path, a, tag->second);
}

// The tags of a file, ordered as they were first saved.
std::vector<std::pair<const std::string*, const Value*>> Ordered(std::string_view fileName) {
  std::vector<std::pair<const std::string*, const Value*>> out;
  const State& s = Store();
  const auto file = s.files.find(fileName);
  if (file == s.files.end()) return out;
  // The hash map has no useful order, so the numbers are carried along for sorting. The pointers
  // lead into the cache and must be used before the store changes.
  std::vector<std::pair<std::int64_t, decltype(out)::value_type>> bySeq;
  bySeq.reserve(file->second.size());
  for (const auto& [tag, entry] : file->second) bySeq.push_back({entry.seq, {&tag, &entry.value}});
  std::sort(bySeq.begin(), bySeq.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  out.reserve(bySeq.size());
  for (const auto& item : bySeq) out.push_back(item.second);
  return out;
}

}  // namespace

bool SaveFiles::Exists(std::string_view path) {
  const Address a = Split(path);
  if (!a.valid) return false;
  // A file holding just the tag Bob exists, though Find on its bare name gives null for want of an
  // untagged value.
  if (a.hasTag) return Find(path) != nullptr;
  const State& s = Store();
  return s.files.find(a.file) != s.files.end();
}

std::string SaveFiles::LoadString(std::string_view path, std::string_view def) {
  const Value* v = Find(path);
  return v ? std::visit(ToText{}, *v) : std::string(def);
}

int SaveFiles::LoadInt(std::string_view path, int def) {
  const Value* v = Find(path);
  return v ? std::visit(ToInt{def}, *v) : def;
}

float SaveFiles::LoadFloat(std::string_view path, float def) {
  const Value* v = Find(path);
  return v ? std::visit(ToFloat{def}, *v) : def;
}

bool SaveFiles::LoadBool(std::string_view path, bool def) {
  const Value* v = Find(path);
  return v ? std::visit(ToBool{def}, *v) : def;
}

Color SaveFiles::LoadColor(std::string_view path, Color def) {
  const Value* v = Find(path);
  return v ? std::visit(ToColor{def}, *v) : def;
}

void SaveFiles::Save(std::string_view path, const std::string& value) { Put<std::string>(path, value); }
void SaveFiles::Save(std::string_view path, const char* value) {
  // A string_view cannot be built from a null pointer, so null is saved as empty text.
  Put<std::string>(path, std::string_view(value ? value : ""));
}
void SaveFiles::Save(std::string_view path, int value) { Put<int>(path, value); }
void SaveFiles::Save(std::string_view path, float value) { Put<float>(path, value); }
void SaveFiles::Save(std::string_view path, bool value) { Put<bool>(path, value); }
void SaveFiles::Save(std::string_view path, Color value) { Put<Color>(path, value); }

// The cache changes first, then the row goes; a refused path or a missing entry returns before any
// statement runs.
void SaveFiles::Delete(std::string_view path) {
  State& s = Store();
  const Address a = Split(path);
  if (!a.valid) return;
  const auto file = s.files.find(a.file);
  if (file == s.files.end()) return;
  if (!a.hasTag) {
    s.files.erase(file);
    if (!Writable(s)) return;
    s.eraseFile.BindText(1, a.file);
    if (!s.eraseFile.Run()) Report(s, "delete", path);
    return;
  }
  const auto tag = file->second.find(a.tag);
  if (tag == file->second.end()) return;
  file->second.erase(tag);
  // Removing the last tag removes the file too, or Exists would still find it.
  if (file->second.empty()) s.files.erase(file);
  if (!Writable(s)) return;
  s.eraseTag.BindText(1, a.file);
  s.eraseTag.BindText(2, a.tag);
  if (!s.eraseTag.Run()) Report(s, "delete", path);
}

// nextSeq runs on, as the tag order needs just rising numbers, not a fresh start.
void SaveFiles::DeleteAll() {
  State& s = Store();
  s.files.clear();
  if (Writable(s) && !s.eraseAll.Run()) Report(s, "delete", "all files");
}

std::vector<std::string> SaveFiles::TagsOf(std::string_view file) {
  std::vector<std::string> tags;
  for (const auto& [tag, value] : Ordered(file)) tags.push_back(*tag);
  return tags;
}

std::vector<std::string> SaveFiles::LoadStringsOf(std::string_view file) {
  std::vector<std::string> values;
  for (const auto& [tag, value] : Ordered(file)) values.push_back(std::visit(ToText{}, *value));
  return values;
}

// Slot() returns a reference, so it does not matter whether it or Store() is evaluated first: both
// lead to the opened State.
bool SaveFiles::Batch(const std::function<void()>& writes) { return RunBatch(Slot(), Store(), writes); }

void SaveFiles::Close() { Slot().reset(); }

namespace Stores {
void Close() {
  Prefs::Close();
  SaveFiles::Close();
}
// Closing is enough: SaveFiles opens lazily, and OpenStore asks for the folder each time.
void Reopen() { Close(); }
}  // namespace Stores

}  // namespace eng
