#pragma once
// Progress lines of the fight (attacks started, landed, missed, blocks, dodges, stamina), formatted
// into a stack buffer so that a fight frame builds no strings; switched off, nothing is formatted.
namespace mma::FightLog {

void SetEnabled(bool on);
bool Enabled();
// printf-style; lines longer than 255 characters are cut.
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace mma::FightLog
