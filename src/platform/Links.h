#pragma once
// Opening addresses outside the game: the system's opener (xdg-open) is started with the address
// as its one argument, never through a shell. Only https addresses and mailto links are opened;
// anything else, or an address holding blanks or control characters, is refused with a log line.
// This platform has no launch-intent lookup for other installed apps: none is ever found.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Links {

// Why the address may not be opened; empty when it may.
std::string Refusal(std::string_view address);
// False when refused or the opener could not be started.
bool Open(std::string_view address);

// Starts a program with its argument list; the default spawns it and reaps it on its own thread.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
// Tests record the list instead; an empty launcher goes back to the default.
void SetLauncher(Launcher launcher);

// Whether another installed app with this package identifier could be launched: never here.
bool HasLaunchIntent(std::string_view packageId);

}  // namespace eng::Links
