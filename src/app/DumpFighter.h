#pragma once
// The runner's --dump-fighter NAME.
#include <iosfwd>
#include <string>

namespace app {

// Writes the fighter template "Fighters/NAME" and, when the store holds a record of that name, the
// fighter with its record applied, each with its derived lists, as JSON to `out`. Returns the
// process exit code: 0, or 2 (message on `err`) when there is neither a template nor a record.
int DumpFighter(const std::string& name, std::ostream& out, std::ostream& err);

}  // namespace app
