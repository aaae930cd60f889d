#pragma once
// The stores side of a progress backup: the snapshot the backup strings are written from, the names
// a restore may write, and the application of a restore's changes, each store in one batch.
#include <string>
#include <vector>

#include "online/BackupFormat.h"

namespace backup_stores {

// The preference keys that are backed up, in their order (assets/Online/PlayerPrefStrings.json).
const std::vector<std::string>& PlayerPrefStrings();

online::backup::Snapshot TakeSnapshot(const std::vector<std::string>& keys);
online::backup::KnownNames Known(const std::vector<std::string>& keys);

// The save files in one batch, then the preferences in one batch; false (logged) when either
// failed. The save files go first so that a failed preference batch leaves the counters as they were.
bool Apply(const online::backup::Changes& changes);

}  // namespace backup_stores
