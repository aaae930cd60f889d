#include "shell/Rotation.h"

#include "platform/PrefStore.h"

int NextRotatingIndex(std::string_view key, int count) {
  if (count <= 0) return -1;
  int next = eng::Prefs::GetInt(key) + 1;
  // A stored index from a longer list, or a corrupt one, starts the rotation again.
  if (next < 0 || next >= count) next = 0;
  eng::Prefs::SetInt(key, next);
  return next;
}
