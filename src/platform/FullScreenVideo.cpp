/*
 * Plays a clip as timed state: the length is read out of the MP4 boxes, an end time is set on the
 * world's unscaled clock, and BeginFrame clears the playing flag once that time is reached or a
 * new touch cancels the clip. The state lives in the current world's FullScreenVideo system, which
 * the static calls look up afresh. Without a current world, Play gives false and Current an idle
 * state.
 */
#include "platform/FullScreenVideo.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/DataFolder.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Reads a big-endian number, so the bytes 00 00 01 02 give 258. The end of the file gives 0 and
// leaves the stream failed; as 0 is also a valid value, only the stream tells the two apart.
std::uint64_t ReadBig(std::istream& in, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    const int c = in.get();
    if (c == EOF) return 0;
    v = (v << 8) | static_cast<std::uint8_t>(c);
  }
  return v;
}

// Walks the boxes in [begin, end) for one of `type`; leaves the stream at its content and gives
// the content's end.
std::optional<std::uint64_t> FindBox(std::istream& in, std::uint64_t begin, std::uint64_t end, std::string_view type) {
  std::uint64_t at = begin;
  while (at + 8 <= end) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    std::uint64_t size = ReadBig(in, 4);
    std::array<char, 4> name{};
    if (!in.read(name.data(), 4)) return std::nullopt;
    std::uint64_t header = 8;
    // Size 1 means that a 64-bit size follows the name, which makes the header 16 bytes; size 0
    // means that the box runs to the end of the range.
    if (size == 1) {
      size = ReadBig(in, 8);
      header = 16;
    } else if (size == 0) {
      size = end - at;
    }
    // Without the header check, a 64-bit size of 0 would keep the walk on the same box for good.
    if (size < header || at + size > end) return std::nullopt;
    if (std::string_view(name.data(), 4) == type) {
      in.seekg(static_cast<std::streamoff>(at + header));
      return at + size;
    }
    at += size;
  }
  return std::nullopt;
}

fs::path ResolveSource(std::string_view source) {
  fs::path p(source);
  if (p.is_absolute()) return p;
  return DataFolder::AssetsPath() / "Movies" / p;
}

}  // namespace

std::optional<double> Mp4Duration(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  const auto fileSize = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto moovEnd = FindBox(in, 0, fileSize, "moov");
  if (!moovEnd) return std::nullopt;
  // FindBox left the stream at the content of moov, so this position starts the inner search.
  const std::uint64_t moovBegin = static_cast<std::uint64_t>(in.tellg());
  if (!FindBox(in, moovBegin, *moovEnd, "mvhd")) return std::nullopt;
  const auto version = ReadBig(in, 1);
  ReadBig(in, 3);  // flags
  std::uint64_t timescale = 0, duration = 0;
  // Version 1 widens both times and the duration to 8 bytes. A timescale of 1000 with a duration
  // of 5500 gives 5.5 seconds.
  if (version == 1) {
    ReadBig(in, 16);  // creation and modification times
    timescale = ReadBig(in, 4);
    duration = ReadBig(in, 8);
  } else {
    ReadBig(in, 8);
    timescale = ReadBig(in, 4);
    duration = ReadBig(in, 4);
  }
  if (!in || timescale == 0) return std::nullopt;
  return static_cast<double>(duration) / static_cast<double>(timescale);
}

bool FullScreenVideo::Play(std::string_view source, Color background, VideoControlMode mode) {
  if (!World::HasCurrent()) return false;
  World* world = &World::Current();
  auto& self = world->GetSystem<FullScreenVideo>();
  const fs::path file = ResolveSource(source);
  const auto length = Mp4Duration(file);
  // Cleared before the length is checked, so a failed call also ends the clip that was playing.
  self.state_ = State{};
  if (!length) {
    Log::Warning("video: cannot play " + file.string() + " (missing or not a readable MP4 file)");
    return false;
  }
  self.state_.playing = true;
  self.state_.source = file.string();
  self.state_.title = file.filename().string();
  self.state_.background = background;
  self.state_.mode = mode;
  self.state_.length = *length;
  self.state_.endsAt = world->clock.unscaledTime + *length;
  Log::Info("video: playing " + self.state_.title + " (" + std::to_string(*length) + " s)");
  return true;
}

bool FullScreenVideo::Playing() { return Current().playing; }

void FullScreenVideo::Stop() {
  if (World::HasCurrent()) World::Current().GetSystem<FullScreenVideo>().state_.playing = false;
}

const FullScreenVideo::State& FullScreenVideo::Current() {
  static const State kNone;
  if (!World::HasCurrent()) return kNone;
  const auto* self = World::Current().FindSystem<FullScreenVideo>();
  return self ? self->state_ : kNone;
}

void FullScreenVideo::BeginFrame() {
  if (!state_.playing) return;
  // Only a touch that begins in this frame skips the clip; a finger already down does not.
  if (state_.mode == VideoControlMode::CancelOnInput) {
    for (int i = 0; i < Input::touchCount(); ++i) {
      if (Input::GetTouch(i).phase == TouchPhase::Began) {
        state_.playing = false;
        state_.cancelled = true;
        Log::Info("video: " + state_.title + " skipped by a touch");
        return;
      }
    }
  }
  if (world_.clock.unscaledTime >= state_.endsAt) state_.playing = false;
}

}  // namespace eng
