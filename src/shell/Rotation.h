#pragma once
// The rotation of tips and hints: the entry after the one stored under `key` (the first after the
// last), stored again. A missing key reads 0, so a fresh install starts at index 1. -1 for an
// empty list, which stores nothing.
#include <string_view>

int NextRotatingIndex(std::string_view key, int count);
