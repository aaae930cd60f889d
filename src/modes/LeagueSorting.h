#pragma once
// The sort key that orders fighters by truncated total strength (the career ladder, the ladders and
// brackets screen). A plain record, not a component.

struct LeagueSorting {
  int totalstrength = 0;

  LeagueSorting() = default;
  explicit LeagueSorting(int total) : totalstrength(total) {}
  // This total minus the other's; 1 when there is no other.
  int CompareTo(const LeagueSorting* other) const { return other ? totalstrength - other->totalstrength : 1; }
};
