#pragma once
// Admin commands act on a data folder's database directly, never over HTTP.
#include <ostream>
#include <string>
#include <vector>

#include "Store.h"

namespace server {

std::string AdminUsage();
// args[0] is the command; returns the process exit code.
int RunAdmin(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The ladder commands (LadderAdmin.cpp): false when args[0] is not one of them, else the exit code in rc.
std::string LadderAdminUsage();
bool RunLadderAdmin(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int& rc);

}  // namespace server
