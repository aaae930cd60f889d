/*
 * Writes a player's snapshot as three "/"-separated strings and reads such strings back into a
 * list of save and preference changes. Two layouts are read, a versioned one with %-escapes and an
 * older one without; the writers produce only the versioned one. Read splits all three strings
 * first, lets the first GameProgress token choose the layout for all of them, then runs one Reader
 * over GameProgress, Fighters and Others in turn. Nothing is stored here: the changes are
 * returned, and an error in any string empties them. CheckBackup takes the same path without the
 * game's names, so it judges only the form.
 */
#include "online/BackupFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "fighters/GameKeys.h"

namespace online::backup {

namespace {

constexpr std::string_view kFighterMarker = "_FIGHTER";
constexpr std::string_view kStylesMarker = "_STYLES";
constexpr std::string_view kMoveKeyMark = ".txt?tag=";
constexpr std::string_view kTagMark = "?tag=";
constexpr std::size_t kMaxVersionText = 64;
constexpr float kMaxFloat = 1.0e6f;

// ---- Tokens ----

bool IsCleanText(std::string_view s) {
  // The cast matters where char is signed: the bytes of accented UTF-8 letters would be negative
  // there and count as control characters.
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The tokens of a string: the text before every "/", and the rest when it does not end with one.
std::string Tokens(std::string_view name, std::string_view s, std::vector<std::string_view>& out) {
  // The result is an error message, empty on success. The tokens are views into s, so the text
  // must outlive them.
  if (s.size() > kMaxStringBytes) return std::string(name) + " is too long";
  if (!IsCleanText(s)) return std::string(name) + " holds control characters";
  std::size_t start = 0;
  // "a//b/" gives "a", "" and "b": an empty entry between separators is kept, because fields are
  // told apart by position, while the final "/" adds none.
  while (start < s.size()) {
    std::size_t end = s.find('/', start);
    if (end == std::string_view::npos) end = s.size();
    out.push_back(s.substr(start, end - start));
    if (out.size() > kMaxTokens) return std::string(name) + " has too many entries";
    start = end + 1;
  }
  return {};
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a signed whole number with blanks allowed around it but not inside. At most 18 characters
// are accepted, so the value fits a long long; callers check their own range before narrowing it
// to int.
std::optional<long long> WholeNumber(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty() || s.size() > 18) return std::nullopt;
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Either separator is read as the decimal point: copies written on comma devices hold commas.
std::optional<float> Float(std::string_view s) {
  // "1,5" and "1 .5" both read as 1.5. "1,234.5" becomes "1.234.5", of which from_chars takes only
  // "1.234", so the end check below refuses it.
  std::string t(s);
  std::replace(t.begin(), t.end(), ',', '.');
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  if (t.empty()) return std::nullopt;
  float v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars also accepts "inf" and "nan", hence the finite check besides the range check.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v) || std::fabs(v) > kMaxFloat)
    return std::nullopt;
  return v;
}

// A name that becomes part of a save-file path or a resource name.
bool IsSafeName(std::string_view s) {
  // Separators, ".." and "?tag=" have a meaning of their own in paths and keys, so a name holding
  // one would point to another entry than its own. A single dot is allowed, an empty name is not.
  return !s.empty() && s.size() <= 128 && s.find('/') == std::string_view::npos &&
         s.find('\\') == std::string_view::npos && s.find("..") == std::string_view::npos &&
         s.find(kTagMark) == std::string_view::npos;
}

std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// ---- Reading state ----

class Reader {
 public:
  // Files each known style under its name without blanks, so that "Kick Boxing" is found from
  // "KickBoxing". When two styles share a blankless form, emplace keeps the first. The map stays
  // empty when no names are given.
  Reader(bool versioned, const KnownNames* known, Changes& out) : versioned_(versioned), known_(known), out_(out) {
    if (known_) {
      for (const std::string& s : known_->styles) styleByBlankless_.emplace(WithoutBlanks(s), s);
    }
  }

  // The token as text: unescaped in the versioned layout.
  bool Text(std::string_view raw, std::string& out) {
    // The older layout has no escapes, so a "%" there is an ordinary character.
    if (!versioned_) {
      out.assign(raw);
      return true;
    }
    return Unescape(raw, out);
  }

  void GameProgress(const std::vector<std::string_view>& tokens);
  void Fighters(const std::vector<std::string_view>& tokens);
  void Others(const std::vector<std::string_view>& tokens);

 private:
  // Marks the whole backup as unreadable. Only the first reason is kept, so a later check cannot
  // cover up the cause; the false result lets callers return it directly.
  bool Fail(std::string why) {
    if (out_.error.empty()) out_.error = std::move(why);
    return false;
  }
  // Drops a single entry and lets reading go on, unlike Fail.
  void Skip() { ++out_.skipped; }
  bool IsKey(std::string_view k) const {
    return !known_ || std::find(known_->keys.begin(), known_->keys.end(), k) != known_->keys.end();
  }
  // Without known names every name passes, here as in IsKey, which is what lets CheckBackup run
  // the same code.
  bool Knows(const NameSet& set, std::string_view name) const { return !known_ || set.contains(name); }

  void Pair(const std::string& key, const std::string& value);
  void Item(std::size_t section, const std::string& name);

  // A fighter record being read; applied when it ends whole.
  struct Record {
    // The changes wait in the record and not in out_, so a record that turns out to be short or
    // unknown leaves no trace there.
    std::string name;
    bool known = false;
    // Both the number of fields read so far and the position of the next one.
    int index = 0;
    std::vector<SaveChange> saves;
    std::vector<PrefChange> prefs;
    int styles = 0;
  };
  void Field(Record& r, int index, const std::string& token);
  void StyleList(Record& r, std::string_view raw, bool& nextRecord);
  void OwnStyle(Record& r, std::string_view name);
  bool EndRecord(Record& r);
  // Dereferences known_, so callers must test it first, as Item and GameProgress do.
  const std::array<NameSet, kSections>& Items() const { return known_->items; }

  bool versioned_;
  const KnownNames* known_;
  Changes& out_;
  // Blankless style name to the spelling in use; looked up only for the older layout.
  std::map<std::string, std::string, std::less<>> styleByBlankless_;
};

void Reader::Pair(const std::string& key, const std::string& value) {
  // Passed over on purpose without being counted as skipped.
  if (key == kCareerFighterKey) return;
  if (!IsKey(key)) return Skip();
  if (key == kVersionKey) {
    // The version is the one value kept as text; the other keys hold whole numbers.
    if (value.size() > kMaxVersionText) return Skip();
    out_.prefs.push_back({key, value});
    return;
  }
  const std::optional<long long> n = WholeNumber(value);
  // The upper bound is the largest 32-bit int, so the cast below cannot change the value.
  if (!n || *n < 0 || *n > 2147483647LL) return Skip();
  out_.prefs.push_back({key, static_cast<int>(*n)});
}

// One section number indexes the known names, the markers and the ownership names, so the three
// arrays must keep the same order.
void Reader::Item(std::size_t section, const std::string& name) {
  if (!IsSafeName(name) || (known_ && !Items()[section].contains(name))) return Skip();
  out_.saves.push_back({mma::keys::Path(kOwnershipNames[section], name), name});
  ++out_.items;
}

// Walks the tokens in two modes. Outside the lists they are taken two at a time as key and value;
// inside, one at a time as a section marker or an item name. Pairs may stand before and after the
// lists. The version token, when present, is stepped over by starting at 1.
void Reader::GameProgress(const std::vector<std::string_view>& tokens) {
  if (tokens.empty()) {
    Fail("GameProgress is empty");
    return;
  }
  std::size_t i = versioned_ ? 1 : 0;
  bool listMode = false, sawSkins = false;
  std::size_t section = 0;
  std::string t, v;
  while (i < tokens.size()) {
    if (!Text(tokens[i], t)) return (void)Fail("GameProgress holds a broken escape");
    if (!listMode) {
      // sawSkins lets the lists open only once; later the same text would be read as a key.
      if (t == kSectionMarkers[0] && !sawSkins) {
        listMode = sawSkins = true;
        section = 0;
        ++i;
        continue;
      }
      // A last key without a value means a damaged text in the versioned layout, while the older
      // one merely loses that entry.
      if (i + 1 >= tokens.size()) {
        if (versioned_) return (void)Fail("GameProgress ends inside a key/value pair");
        Skip();
        break;
      }
      if (!Text(tokens[i + 1], v)) return (void)Fail("GameProgress holds a broken escape");
      Pair(t, v);
      i += 2;
      continue;
    }
    // The search begins at the second marker, as the first is what opened the lists. A marker only
    // switches the section; the order of the markers is not checked.
    const auto marker = std::find(kSectionMarkers.begin() + 1, kSectionMarkers.end(), t);
    if (marker != kSectionMarkers.end()) {
      section = static_cast<std::size_t>(marker - kSectionMarkers.begin());
    } else if (versioned_ && t == kTattooEnd) {
      // The end mark counts only while the last section is open, so a text that lacks the tattoo
      // marker is refused.
      if (section != kSections - 1) return (void)Fail("GameProgress closes its lists before the tattoos");
      listMode = false;
    } else if (!versioned_ && section == kSections - 1 && known_ && IsKey(t) && !Items()[section].contains(t)) {
      // The older layout runs the pairs on straight after the tattoo names.
      listMode = false;
      // The index stays put, so the same token is read again as a key: after a tattoo T, the
      // tokens K and 5 with K a known key become the pair K = 5. A text that is both a tattoo and
      // a key counts as a tattoo.
      continue;
    } else {
      Item(section, t);
    }
    ++i;
  }
  // Both checks need the whole text read. When the lists never opened, listMode is false and only
  // the first one applies.
  if (!sawSkins) Fail("GameProgress has no item lists");
  if (versioned_ && listMode) Fail("GameProgress does not close its tattoo list");
}

// Adds one style to the record as an entry in the fighter's coaches file, where the multiplayer
// fighter has a file of its own. Empty names are ignored, unknown ones counted as skipped. It
// needs r.name, which field 0 sets.
void Reader::OwnStyle(Record& r, std::string_view name) {
  std::string style;
  if (versioned_) {
    style.assign(name);
  } else {
    // The older layout's reader dropped blanks from names; the template's own spelling is kept.
    const std::string bare = WithoutBlanks(name);
    if (bare.empty()) return;
    const auto it = styleByBlankless_.find(bare);
    // A style that is not in the map goes on in its blankless form and is judged by the check
    // below.
    style = it != styleByBlankless_.end() ? it->second : bare;
  }
  if (style.empty()) return;
  // The empty set is only there to avoid reading a null known_; Knows ignores it in that case.
  if (!IsSafeName(style) || !Knows(known_ ? known_->styles : NameSet{}, style)) return Skip();
  const std::string file =
      mma::keys::Named(r.name == kMultiplayerFighter ? std::string_view(mma::keys::save::ALL_MY_COACHES_Multiplayer)
                                                     : mma::keys::save::ALL_MY_COACHES,
                       r.name);
  r.saves.push_back({mma::keys::Path(file, style), style});
  ++r.styles;
}

// The style list of the older layout: names split at "-", the list open until the next marker.
void Reader::StyleList(Record& r, std::string_view raw, bool& nextRecord) {
  nextRecord = false;
  if (versioned_) {
    // The list is split before it is unescaped: a "-" inside a name was written as %2D, so
    // "Jiu%2DJitsu" stays one name. Unescaping first would cut it in two.
    std::string_view list = raw;
    if (list.substr(0, kStylesMarker.size()) != kStylesMarker) return (void)Fail("Fighters has a record without its style list");
    list.remove_prefix(kStylesMarker.size());
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t end = list.find('-', start);
      if (end == std::string_view::npos) end = list.size();
      std::string name;
      if (!Unescape(list.substr(start, end - start), name)) return (void)Fail("Fighters holds a broken escape");
      // "_STYLES-Boxing-" leaves "-Boxing-" after the marker, which splits into "", "Boxing" and
      // ""; the empty ends are dropped here.
      if (!name.empty()) OwnStyle(r, name);
      start = end + 1;
    }
    return;
  }
  std::size_t start = 0;
  while (start <= raw.size()) {
    std::size_t end = raw.find('-', start);
    if (end == std::string_view::npos) end = raw.size();
    const std::string_view piece = raw.substr(start, end - start);
    // In "_STYLES-Boxing-_FIGHTER" the next record begins inside the same token. nextRecord tells
    // Fighters to close this record and open another before it reads on.
    if (piece == kFighterMarker) {
      nextRecord = true;
      return;
    }
    if (piece != kStylesMarker) OwnStyle(r, piece);
    start = end + 1;
  }
}

// Maps a field's position to the entry it is saved under. The positions are the format itself, so
// WriteFighters' fields must come in this order, and field 0 must come first because the paths are
// built from r.name. A value that does not fit is skipped alone; the rest of the record still
// counts.
void Reader::Field(Record& r, int index, const std::string& token) {
  const auto tag = [&](const char* t) { return mma::keys::Path(r.name, t); };
  const auto text = [&](const char* t) { r.saves.push_back({tag(t), token}); };
  // An empty token is kept as an empty name; a name that fails IsSafeName is skipped.
  const auto name = [&](const char* t) { IsSafeName(token) || token.empty() ? text(t) : Skip(); };
  const auto number = [&](const char* t) {
    if (const std::optional<float> f = Float(token)) {
      r.saves.push_back({tag(t), *f});
    } else {
      Skip();
    }
  };
  // Checks the range before narrowing to int, then queues a preference or a save entry as pref
  // says.
  const auto whole = [&](std::string path, long long lo, long long hi, bool pref) {
    const std::optional<long long> n = WholeNumber(token);
    if (!n || *n < lo || *n > hi) return Skip();
    if (pref) {
      r.prefs.push_back({std::move(path), static_cast<int>(*n)});
    } else {
      r.saves.push_back({std::move(path), static_cast<int>(*n)});
    }
  };
  static constexpr const char* kFloatTags[] = {"Afro",  "Chinese", "Fat",     "Muscle",  "Health",
                                               "Power", "Speed",   "Stamina", "Defense", "IdleFloat"};
  switch (index) {
    case 0:
      r.name = token;
      // Decides the fate of the record: when false, Fighters stops passing fields on and EndRecord
      // drops the record.
      r.known = IsSafeName(token) && Knows(known_ ? known_->fighters : NameSet{}, token);
      if (r.known) text("Name");
      return;
    case 1: return text("ShownName");
    case 2: return name("Skin_Name");
    case 3: return text("Surname");
    case 4: return text("CountryName");
    case 5: return name("Prefab_MeshName");
    case 6: return name("Shorts_Name");
    case 7: return name("Gloves_Name");
    case 8: return name("NormalMap_Name");
    case 9: return name("SpecularMap_Name");
    case 10: return name("Tattoo_Name");
    case 11: return name("Hair_Name");
    case 12: return name("Beard_Name");
    case 13: return text("weightclass");
    case 14: return text("fightingStyle");
    case 25: return whole(tag("ColorEnum"), -1000, 1000, false);
    case 26: return whole(tag("Height"), -1000, 1000, false);
    // Both positions write the same entry, and the one from 33 is queued after the one from 27.
    case 27:
    case 33: return whole(tag("fightingStyleInt"), 0, 1000, false);
    // Any text other than exactly "true" is saved as false.
    case 28: r.saves.push_back({tag("PantsBool"), token == "true"}); return;
    case 29:
      return whole(mma::keys::Path(r.name + "Career", "CareerStage"), 0, kMaxCareerStages, false);
    case 30:
      return whole(mma::keys::Path(r.name + "Career", "Career_Max_Stages"), 1, kMaxCareerStages, false);
    case 31:
      // The field's own text is not looked at; the entry is made from the fighter's name.
      r.saves.push_back({mma::keys::Path(mma::keys::save::ALL_MY_FIGHTERS, r.name), r.name});
      return;
    case 32:
      if (!IsSafeName(token) || !Knows(known_ ? known_->styles : NameSet{}, token)) return Skip();
      r.saves.push_back({mma::keys::Path(mma::keys::Named(mma::keys::save::ALL_MY_COACHES, r.name), token), token});
      r.saves.push_back({tag("fightingStyle"), token});
      return;
    case 34:
      return whole(mma::keys::pref::PermanentBoost + r.name, 0, 2147483647LL, true);
    case 35: return name("Eyes_Name");
    default:
      // Position 15 is "Afro", 18 is "Muscle" and 24 is "IdleFloat". Other positions without a
      // case are ignored.
      if (index >= 15 && index <= 24) return number(kFloatTags[index - 15]);
  }
}

// Closes a record and hands its changes to out_. A record that is too short fails the whole
// backup, even for an unknown fighter; a complete one of an unknown fighter counts as one skipped
// entry.
bool Reader::EndRecord(Record& r) {
  if (r.index < kFighterFields) return Fail("Fighters has a record that stops after " + std::to_string(r.index) + " fields");
  if (!r.known) {
    Skip();
    return true;
  }
  for (SaveChange& c : r.saves) out_.saves.push_back(std::move(c));
  for (PrefChange& c : r.prefs) out_.prefs.push_back(std::move(c));
  out_.styles += r.styles;
  ++out_.fighters;
  return true;
}

void Reader::Fighters(const std::vector<std::string_view>& tokens) {
  if (tokens.empty()) return;  // a player without fighters yet
  // Besides checking the form, this makes the first pass of the loop fill r, which the later
  // passes use unchecked.
  if (tokens.front() != kFighterMarker) return (void)Fail("Fighters does not start with a fighter record");
  std::optional<Record> r;
  std::string t;
  for (const std::string_view raw : tokens) {
    if (raw == kFighterMarker) {
      if (r && !EndRecord(*r)) return;
      r.emplace();
      continue;
    }
    // From here on a token belongs to the style list. In the versioned layout that is one token
    // and another is an error; in the older one further tokens continue the list until the next
    // marker.
    if (r->index >= kStyleListField) {
      if (versioned_ && r->index > kStyleListField) return (void)Fail("Fighters has a record with too many fields");
      bool next = false;
      StyleList(*r, raw, next);
      if (!out_.ok()) return;
      // Counts the list once, however many tokens it is spread over, so the length check in
      // EndRecord is met and a second versioned token is noticed.
      if (r->index == kStyleListField) ++r->index;
      if (next) {
        if (!EndRecord(*r)) return;
        r.emplace();
      }
      continue;
    }
    if (!Text(raw, t)) return (void)Fail("Fighters holds a broken escape");
    // A record of an unknown fighter is read to its end but nothing of it is kept.
    if (r->index == 0 || r->known) Field(*r, r->index, t);
    ++r->index;
  }
  // No marker follows the last record, so it is closed here.
  if (r) EndRecord(*r);
}

void Reader::Others(const std::vector<std::string_view>& tokens) {
  // Keys and levels alternate, so an odd count means that one is missing.
  if (tokens.size() % 2 != 0) return (void)Fail("Others is not made of key/level pairs");
  std::string key, level;
  for (std::size_t i = 0; i < tokens.size(); i += 2) {
    if (!Text(tokens[i], key) || !Text(tokens[i + 1], level)) return (void)Fail("Others holds a broken escape");
    const std::size_t mark = key.find(kMoveKeyMark);
    if (mark == std::string::npos) return (void)Fail("Others has a key that names no move");
    // "A.txt?tag=Jab" gives the fighter "A" and the move "Jab".
    const std::string fighter = key.substr(0, mark), move = key.substr(mark + kMoveKeyMark.size());
    const std::optional<long long> n = WholeNumber(level);
    // Text in place of a level fails the backup, whereas a number out of range below drops only
    // that move.
    if (!n) return (void)Fail("Others has a level that is not a whole number");
    if (!IsSafeName(fighter) || move.empty() || move.find(kTagMark) != std::string::npos ||
        !Knows(known_ ? known_->fighters : NameSet{}, fighter) || !Knows(known_ ? known_->moves : NameSet{}, move) ||
        *n < 0 || *n > kMaxMoveLevel) {
      Skip();
      continue;
    }
    // The key is saved whole, fighter and move together, behind the name of the moves file.
    out_.saves.push_back({mma::keys::Named(mma::keys::save::ALL_MY_MOVES, key), static_cast<int>(*n)});
    ++out_.moves;
  }
}

// The shared path of ReadBackup and CheckBackup; known is null for the latter. The result holds
// either an error and no changes, or the changes of all three strings.
Changes Read(std::string_view gameProgress, std::string_view fighters, std::string_view others, const KnownNames* known) {
  Changes out;
  std::vector<std::string_view> gp, fi, ot;
  for (const auto& [name, text, tokens] :
       {std::tuple{"GameProgress", gameProgress, &gp}, std::tuple{"Fighters", fighters, &fi}, std::tuple{"Others", others, &ot}}) {
    if (std::string e = Tokens(name, text, *tokens); !e.empty()) {
      out.error = std::move(e);
      return out;
    }
  }
  const bool versioned = !gp.empty() && gp.front() == kVersionToken;
  if (versioned) {
    for (const auto& [name, text] : {std::pair{"GameProgress", gameProgress}, std::pair{"Fighters", fighters},
                                     std::pair{"Others", others}}) {
      // The writers end each token with "/", so a non-empty text without it at the end has been
      // cut off.
      if (!text.empty() && text.back() != '/') out.error = std::string(name) + " does not end with a separator";
    }
  }
  Reader reader(versioned, known, out);
  if (out.ok()) reader.GameProgress(gp);
  if (out.ok()) reader.Fighters(fi);
  if (out.ok()) reader.Others(ot);
  // Changes gathered before the error are thrown away, so that a caller cannot apply half a
  // backup.
  if (!out.ok()) {
    out.prefs.clear();
    out.saves.clear();
    out.skipped = out.fighters = out.items = out.styles = out.moves = 0;
  }
  return out;
}

// An empty text still writes its "/", which keeps the fields after it at their positions.
void AppendToken(std::string& out, std::string_view text, std::string_view extra = {}) {
  out += Escape(text, extra);
  out += '/';
}

}  // namespace

std::string Escape(std::string_view text, std::string_view extra) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // "%" is escaped too, or Unescape could not tell it from an escape: "50%/a" becomes
    // "50%25%2Fa". The characters in extra are treated the same way.
    if (c == '%' || c == '/' || extra.find(c) != std::string_view::npos) {
      out += '%';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two digits must follow the "%", so "%2" at the end is refused. On failure out holds only the
    // part decoded so far.
    if (i + 2 >= text.size()) return false;
    const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return "0";
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, with
  // a point in every locale; 32 characters are enough for it.
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::string WriteGameProgress(const Snapshot& s, bool withPairs) {
  std::string out;
  AppendToken(out, kVersionToken);
  for (std::size_t section = 0; section < kSections; ++section) {
    AppendToken(out, kSectionMarkers[section]);
    for (const Item& item : s.items[section]) {
      // Each section has its own rule for starting items: skins list them, gloves list an item
      // twice when it is both a starting and an owned one, and the remaining sections leave them
      // out.
      switch (section) {
        case 0:
          if (item.byStart || item.owned) AppendToken(out, item.name);
          break;
        case 1:
          // Gloves: once for the start, once more for an ownership entry.
          if (item.byStart) AppendToken(out, item.name);
          if (item.owned) AppendToken(out, item.name);
          break;
        case 2:
          if (!item.name.empty() && !item.byStart && item.owned) AppendToken(out, item.name);
          break;
        default:
          if (!item.byStart && item.owned) AppendToken(out, item.name);
      }
    }
  }
  // Written even when no tattoo is listed, because the reader refuses a versioned text without it.
  AppendToken(out, kTattooEnd);
  if (withPairs) {
    for (const auto& [key, value] : s.pairs) {
      AppendToken(out, key);
      AppendToken(out, value);
    }
  }
  return out;
}

std::string WriteFighters(const Snapshot& s) {
  std::string out;
  for (const FighterSnapshot& f : s.fighters) {
    // The marker contains neither "%" nor "/", so escaping leaves it as it is and the reader can
    // compare it with the raw token.
    AppendToken(out, kFighterMarker);
    for (const std::string& field : f.fields) AppendToken(out, field);
    std::string list(kStylesMarker);
    list += '-';
    for (const Style& style : s.styles) {
      const bool owned = std::find(f.ownedStyles.begin(), f.ownedStyles.end(), style.name) != f.ownedStyles.end();
      // A starting style is listed for each fighter, owned or not.
      if (!owned && !style.onStart) continue;
      list += Escape(style.name, "-");
      list += '-';
    }
    // Added directly because the names are already escaped: AppendToken would turn the %2D of
    // "Jiu%2DJitsu" into %252D.
    out += list;
    out += '/';
  }
  return out;
}

std::string WriteOthers(const Snapshot& s) {
  std::string out;
  for (const FighterSnapshot& f : s.fighters) {
    for (const auto& [move, level] : f.moves) {
      // Move "Jab" of fighter "A" at level 3 becomes "A.txt?tag=Jab/3/". The mark needs no
      // escaping, so the reader can unescape the whole key at once.
      out += Escape(f.name) + std::string(kMoveKeyMark) + Escape(move) + "/";
      out += std::to_string(level) + "/";
    }
  }
  return out;
}

Changes ReadBackup(std::string_view gameProgress, std::string_view fighters, std::string_view others,
                   const KnownNames& known) {
  return Read(gameProgress, fighters, others, &known);
}

// Returns the first error, or an empty string when the form is right. Skipped entries are not
// reported, and unknown names and keys pass, since there is nothing to compare them with.
std::string CheckBackup(std::string_view gameProgress, std::string_view fighters, std::string_view others) {
  return Read(gameProgress, fighters, others, nullptr).error;
}

}  // namespace online::backup
