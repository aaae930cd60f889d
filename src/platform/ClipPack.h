#pragma once
// The compact form of a controller's clips (assets/Animators/<name>.clips, written by
// tools/gen_clip_pack.py): the keys as raw little-endian floats, so the half-megabyte fighter
// controller is not parsed as text. It names the size and FNV-1a hash of the JSON it was made from
// and where the JSON's "clips" value lies, so the rest of the JSON is parsed without them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"

namespace eng {

std::uint64_t Fnv1a64(std::string_view bytes);

struct ClipPack {
  size_t clipsBegin = 0, clipsEnd = 0;  // bytes of the "clips" value in the JSON text
  std::vector<AnimationClip> clips;
  std::vector<std::vector<std::string>> errors;  // per clip: what reading it as JSON would report
};

// Reads `pack` made from the JSON text `json`. False with `problem` when the pack is not of this
// text ("stale") or is damaged.
bool ReadClipPack(std::string_view pack, std::string_view json, ClipPack& out, std::string& problem);

}  // namespace eng
