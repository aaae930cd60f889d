/*
 * Keeps typed preferences in a memory map backed by one SQLite table. The first call that needs
 * the store opens it and loads the rows; from then on getters read the map alone, while setters
 * change the map first and then write the row. When the database cannot be written, changes live
 * in the map for the session and are noted as lost. Close drops the whole state, and the next call
 * opens and loads it again.
 */
#include "platform/PrefStore.h"

#include <climits>
#include <memory>
#include <unordered_map>
#include <variant>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SafeNumber.h"
#include "platform/SqliteDb.h"

namespace eng {

namespace {

constexpr const char* kFileName = "prefs.db";

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with; the CHECK keeps the type tag and the stored class in agreement (and so allows only the
// three types: a list of them, "type IN (...)", made SQLite build a temporary index at every write).
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
  key   TEXT NOT NULL COLLATE BINARY PRIMARY KEY,
  type  TEXT NOT NULL,
  value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer') OR
                        (type = 'float' AND typeof(value) = 'real') OR
                        (type = 'string' AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";
constexpr std::string_view kSelectAll = "SELECT key, type, value FROM prefs";
constexpr SqliteDb::Layout kLayout{kSchema, kSelectAll, "prefs", 1};

// Index order matches the type names below.
using Value = std::variant<int, float, std::string>;
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Lets string_view keys find std::string entries without building a string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// The statements are declared after db, so they are destroyed before the connection they were
// prepared on.
struct State {
  SqliteDb db;
  ValueMap values;
  SqliteDb::Statement upsert;
  SqliteDb::Statement selectOne;
  SqliteDb::Statement erase;
  SqliteDb::Statement eraseAll;
  bool inBatch = false;
  bool batchFailed = false;  // a write inside the running batch failed
};

// On false the map may already hold the rows read before the error, so the caller has to clear it.
bool LoadRows(SqliteDb& db, ValueMap& values) {
  SqliteDb::Statement select = db.Prepare(kSelectAll);
  if (!select.IsValid()) return false;
  int skipped = 0;
  while (select.Next()) {
    const std::string_view type = select.ColumnText(1);
    std::string key(select.ColumnText(0));
    if (type == "int") {
      // SQLite integers can be 64 bits wide, so the value is limited to the int range.
      values.emplace(std::move(key), ClampInt(select.ColumnInt(2), INT_MIN, INT_MAX));
    } else if (type == "float") {
      values.emplace(std::move(key), static_cast<float>(select.ColumnDouble(2)));
    } else if (type == "string") {
      values.emplace(std::move(key), std::string(select.ColumnText(2)));
    } else {
      ++skipped;
    }
  }
  if (select.Failed()) return false;
  if (skipped > 0) Log::Warning("Store prefs.db: skipped " + std::to_string(skipped) + " entries of unknown type");
  return true;
}

// A State comes back even when opening fails, so Store can dereference it unchecked; its map is
// then empty and its statements stay unprepared.
std::unique_ptr<State> OpenStore() {
  auto state = std::make_unique<State>();
  SqliteDb& db = state->db;
  if (!db.Open(DataFolder::Path() / kFileName, kLayout)) return state;
  // A failed rebuild is not fatal: the rows are still loaded from the table as it stands.
  if (!db.IsReadOnly() && !db.RebuildTableIf("prefs", "type IN (", kSchema)) {
    Log::Warning("Store prefs.db: cannot update its table (" + db.LastError() + "); it keeps the old form");
  }
  if (!LoadRows(db, state->values)) {
    state->values.clear();
    if (!db.Quarantine("cannot read table prefs: " + db.LastError())) return state;
  }
  // The type is replaced together with the value, so a key that turns from int to string still
  // satisfies the table's CHECK.
  state->upsert = db.Prepare(
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  state->selectOne = db.Prepare("SELECT type, value FROM prefs WHERE key = ?1");
  state->erase = db.Prepare("DELETE FROM prefs WHERE key = ?1");
  state->eraseAll = db.Prepare("DELETE FROM prefs");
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

// Marks a running batch as failed besides logging. The map is not rolled back here, so memory
// keeps the change that the file missed.
void Report(State& s, std::string_view what, std::string_view key) {
  if (s.inBatch) s.batchFailed = true;
  SqliteDb::NoteLostChange();
  Log::Warning("Store prefs.db: cannot " + std::string(what) + " \"" + std::string(key) + "\" (" + s.db.LastError() +
               ")");
}

// False when the change could not reach the disk (it stays in memory for the session).
bool Writable(State& s) {
  // A false result also records a lost change, so this is asked once per change and not as a plain
  // query; Save tests the same conditions without recording anything.
  if (s.db.IsOpen() && !s.db.IsReadOnly()) return true;
  SqliteDb::NoteLostChange();
  return false;
}

void Write(State& s, std::string_view key, const Value& value) {
  if (!Writable(s)) return;
  SqliteDb::Statement& st = s.upsert;
  st.BindText(1, key);
  // The variant index picks the tag and the branches below pick the storage class, and the CHECK
  // needs both to agree: 2.5f has index 1, so it is tagged "float" and bound as a real.
  st.BindText(2, kTypeNames[value.index()]);
  if (const int* i = std::get_if<int>(&value)) {
    st.BindInt(3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    st.BindDouble(3, *f);
  } else {
    st.BindText(3, std::get<std::string>(value));
  }
  if (!st.Run()) Report(s, "write", key);
}

// T names the stored alternative, so a string_view argument becomes a std::string. A key holding
// another type is overwritten: after SetInt of 1, SetFloat of 1.0 finds no float to compare with
// and rewrites the row as "float".
template <typename T, typename V>
void Set(std::string_view key, V&& value) {
  State& s = Store();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    it = s.values.emplace(std::string(key), Value(std::in_place_type<T>, std::forward<V>(value))).first;
  } else {
    // Writing what is already stored costs nothing, so per-frame setters stay cheap.
    if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
    it->second.template emplace<T>(std::forward<V>(value));
  }
  Write(s, key, it->second);
}

// Null means a missing key or a value of another type, so GetFloat on a key set with SetInt
// returns its default. The pointer leads into the map and lasts until the entry is erased or the
// store closed.
template <typename T>
const T* Find(std::string_view key) {
  State& s = Store();
  const auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
  const int* v = Find<int>(key);
  return v ? *v : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
  const float* v = Find<float>(key);
  return v ? *v : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(def);
}

void Prefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }
int Prefs::AddInt(std::string_view key, int amount) {
  State& s = Store();
  int current = GetInt(key);
  if (Writable(s)) {
    // Read again inside the transaction: the file, not this process's copy, holds the sum.
    SqliteDb::Transaction t(s.db);
    // Without an active transaction the sum starts from the map's value, and the write below still
    // runs.
    if (t.Active()) {
      s.selectOne.BindText(1, key);
      if (s.selectOne.Next()) {
        // If the map holds 5 but the file holds 8, adding 2 stores 10, not 7. A row of another
        // type leaves the map's value as the start.
        if (s.selectOne.ColumnText(0) == "int") current = ClampInt(s.selectOne.ColumnInt(1), INT_MIN, INT_MAX);
        // The key is unique, so no second row follows; stepping to the end finishes the select
        // before the write and commit.
        while (s.selectOne.Next()) {
        }
      }
    }
    const int sum = AddSaturated(current, amount);
    // Set would not do here, because it skips values equal to the map's: with 5 in the map and 3
    // in the file, adding 2 gives 5, which still has to be written.
    s.values.insert_or_assign(std::string(key), Value(sum));
    Write(s, key, Value(sum));
    if (t.Active() && !t.Commit()) Report(s, "write", key);
    return sum;
  }
  const int sum = AddSaturated(current, amount);
  s.values.insert_or_assign(std::string(key), Value(sum));
  return sum;
}

void Prefs::SetFloat(std::string_view key, float value) { Set<float>(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set<std::string>(key, value); }

// True for a value of any type, even where a getter of another type would return its default.
bool Prefs::HasKey(std::string_view key) {
  const State& s = Store();
  return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  State& s = Store();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  if (!Writable(s)) return;
  s.erase.BindText(1, key);
  if (!s.erase.Run()) Report(s, "delete", key);
}

// Runs the delete even when the map is empty, so rows that LoadRows skipped go too.
void Prefs::DeleteAll() {
  State& s = Store();
  s.values.clear();
  if (Writable(s) && !s.eraseAll.Run()) Report(s, "delete", "all keys");
}

// Setters have already sent their rows to the database, so this just requests a checkpoint; a
// closed or read-only store is left alone without a report.
void Prefs::Save() {
  State& s = Store();
  if (s.db.IsOpen() && !s.db.IsReadOnly() && !s.db.Checkpoint()) Report(s, "flush", kFileName);
}

// Slot returns a reference to the static pointer, so it sees the store that Store opens whichever
// argument is evaluated first.
bool Prefs::Batch(const std::function<void()>& writes) { return RunBatch(Slot(), Store(), writes); }

void Prefs::Close() { Slot().reset(); }

}  // namespace eng
