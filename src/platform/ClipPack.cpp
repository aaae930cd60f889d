/*
 * Decodes a binary clip pack that replaces parsing the clips from JSON text. The checks run in
 * order: format and version, size and hash of the JSON, the pack's own hash, and only then are the
 * ranges and lengths in the body used. The clip heads sit in one embedded JSON array and the bone
 * tracks follow in the same order, so the read position alone ties a track to its clip. One
 * bounds-checked reader carries the parse, and the first short read ends it.
 */
#include "platform/ClipPack.h"

#include <bit>
#include <cstring>

namespace eng {

static_assert(std::endian::native == std::endian::little, "the compact clips are little-endian");

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // The unsigned cast keeps bytes from 0x80 up from sign-extending into the high bits of the
    // hash.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

namespace {

constexpr char kMagic[8] = {'M', 'M', 'A', 'C', 'L', 'I', 'P', 'S'};
constexpr std::uint32_t kVersion = 1;

// Reads forward through the pack; any read past its end fails the whole pack.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  template <class T>
  bool Get(T& v) {
    if (rest_.size() < sizeof v) return false;
    // Values in the pack are not aligned, so they are copied out instead of being read through a
    // cast pointer.
    std::memcpy(&v, rest_.data(), sizeof v);
    rest_.remove_prefix(sizeof v);
    return true;
  }
  bool Text(std::string_view& s) {
    std::uint32_t n = 0;
    if (!Get(n) || rest_.size() < n) return false;
    s = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
  }
  bool Floats(size_t count, std::vector<float>& out) {
    // Dividing the remaining size avoids an overflow in count * 4, and testing before the resize
    // keeps a bad count from causing a huge allocation.
    if (count > rest_.size() / sizeof(float)) return false;
    out.resize(count);
    std::memcpy(out.data(), rest_.data(), count * sizeof(float));
    rest_.remove_prefix(count * sizeof(float));
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Reads one track: name, key count, two width bytes, then all times, all positions and all
// rotations. The caller passes the same scratch buffer for every track, so its capacity is reused.
bool ReadTrack(Reader& in, BoneTrack& t, std::vector<float>& scratch) {
  std::string_view name;
  std::uint32_t keys = 0;
  std::uint8_t posWidth = 0, rotWidth = 0;
  if (!in.Text(name) || !in.Get(keys) || !in.Get(posWidth) || !in.Get(rotWidth)) return false;
  // Width 0 means the track has no keys of that sort; otherwise it is the number of floats per
  // key.
  if ((posWidth != 0 && posWidth != 3) || (rotWidth != 0 && rotWidth != 3 && rotWidth != 4)) return false;
  t.bone = std::string(name);
  if (!in.Floats(keys, t.times)) return false;
  if (posWidth) {
    if (!in.Floats(size_t{keys} * 3, scratch)) return false;
    t.positions.resize(keys);
    for (size_t k = 0; k < keys; ++k) t.positions[k] = {scratch[k * 3], scratch[k * 3 + 1], scratch[k * 3 + 2]};
  }
  if (rotWidth) {
    if (!in.Floats(size_t{keys} * rotWidth, scratch)) return false;
    t.rotations.resize(keys);
    for (size_t k = 0; k < keys; ++k) t.rotations[k] = QuatOfKey(&scratch[k * rotWidth], rotWidth);
  }
  return true;
}

}  // namespace

bool ReadClipPack(std::string_view pack, std::string_view json, ClipPack& out, std::string& problem) {
  // The last 8 bytes hash the rest, so a damaged body is never read as keys.
  std::uint64_t own = 0;
  if (pack.size() < sizeof own) {
    problem = "not a compact clips file of this version";
    return false;
  }
  std::memcpy(&own, pack.data() + pack.size() - sizeof own, sizeof own);
  pack.remove_suffix(sizeof own);
  Reader in(pack);
  char magic[8];
  std::uint32_t version = 0;
  std::uint64_t size = 0, hash = 0, begin = 0, end = 0;
  if (!in.Get(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.Get(version) || version != kVersion ||
      !in.Get(size) || !in.Get(hash) || !in.Get(begin) || !in.Get(end)) {
    problem = "not a compact clips file of this version";
    return false;
  }
  // Tested before the pack's own hash, so an outdated pack is reported as stale even if it is
  // damaged too.
  if (size != json.size() || hash != Fnv1a64(json)) {
    problem = "stale: made from another version of the JSON";
    return false;
  }
  if (own != Fnv1a64(pack)) {
    problem = "damaged: its bytes do not match their hash";
    return false;
  }
  if (begin >= end || end > json.size()) {
    problem = "damaged: the clips' place in the JSON is out of range";
    return false;
  }
  std::string_view headText;
  Json heads;
  // With exceptions off, a failed parse gives a discarded value, which is not an array and so ends
  // here.
  if (!in.Text(headText) || !(heads = Json::parse(headText, nullptr, false)).is_array()) {
    problem = "damaged: unreadable clip list";
    return false;
  }
  // From here on `out` is written, so a later failure leaves it partly filled and its contents
  // count only when the result is true.
  out.clipsBegin = static_cast<size_t>(begin);
  out.clipsEnd = static_cast<size_t>(end);
  out.clips.clear();
  out.errors.clear();
  out.clips.reserve(heads.size());
  std::vector<float> scratch;
  for (const Json& head : heads) {
    std::vector<std::string> clipErrors;
    AnimationClip clip = AnimationClip::FromJson(head, clipErrors);
    std::uint32_t bones = 0;
    if (!in.Get(bones)) {
      problem = "damaged: cut short";
      return false;
    }
    for (std::uint32_t b = 0; b < bones; ++b) {
      BoneTrack t;
      if (!ReadTrack(in, t, scratch)) {
        problem = "damaged: cut short or a bad bone";
        return false;
      }
      clip.AddTrack(std::move(t), clipErrors);
    }
    // Both lists grow together, so the same index means the same clip in each.
    out.clips.push_back(std::move(clip));
    out.errors.push_back(std::move(clipErrors));
  }
  if (!in.AtEnd()) {
    problem = "damaged: bytes after the last clip";
    return false;
  }
  return true;
}

}  // namespace eng
