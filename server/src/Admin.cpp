/*
 * Runs one operator command against the store and reports in words and an exit code. The ladder
 * commands get the first look; the others are matched one by one down to the unknown-command
 * reply. For the commands handled here the arguments are checked before the store is called: 2
 * means the command was typed wrongly, 1 that the store turned a well-formed request down, 0 that
 * it was done. Device identifiers reach the store only as hashes and are printed only as support
 * codes.
 */
#include "Admin.h"

#include <charconv>

#include "Crypto.h"
#include "online/wire/AccountRules.h"

namespace server {

namespace {

// One booking stays well inside the game's 32-bit gold.
constexpr std::int64_t kMaxOfferGold = 1000000;

// A plain "7" passes as well as "1.4.2"; "1..4", "1.4." and anything over 20 characters do not.
bool IsDottedVersion(const std::string& v) {
  if (v.empty() || v.size() > 20 || v.front() == '.' || v.back() == '.') return false;
  for (char c : v)
    if ((c < '0' || c > '9') && c != '.') return false;
  return v.find("..") == std::string::npos;
}

// The offer wall knows a device only by its support code, so bookings go by that code.
int BookOfferGold(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The command itself is args[0], so two arguments make three entries.
  if (args.size() != 3) {
    err << "mma_server admin book-offer-gold: needs 2 argument(s)\n";
    return 2;
  }
  const std::string& code = args[1];
  // SupportCode cuts its eight digits from lower-case hex, so a code typed in capitals could match
  // no device and is refused here.
  const bool hex8 = code.size() == 8 && code.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!hex8) {
    err << "a support code is eight lower-case hexadecimal digits\n";
    return 2;
  }
  std::int64_t gold = 0;
  const auto [end, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), gold);
  // from_chars stops at the first character that is not part of the number, so "50x" gives 50 with
  // end on the x; comparing end with the end of the text refuses it. Overflow shows in ec, and
  // "-5" parses but falls to the lower bound.
  if (ec != std::errc() || end != args[2].data() + args[2].size() || gold < 1 || gold > kMaxOfferGold) {
    err << "the gold is a whole number from 1 to " << kMaxOfferGold << "\n";
    return 2;
  }
  // The booking is filed under the code alone; GameServer::Affiliate claims it later with the
  // SupportCode of the device that asks.
  const std::int64_t id = store.BookOfferGold(code, gold);
  out << "booking " << id << ": " << gold << " gold for device " << code << "\n";
  return 0;
}

}  // namespace

std::string AdminUsage() {
  return "admin commands:\n"
         "  set-version VERSION                  publish the current game version (dotted digits)\n"
         "  add-developer DEVICE_ID              switch developer mode on for a device\n"
         "  add-account DEVICE_ID NAME EMAIL     make an account for a device\n"
         "  list-copies DEVICE_ID                the device's progress copies, newest first\n"
         "  restore-copy DEVICE_ID COPY_ID       make an earlier copy the device's current one\n"
         "  book-offer-gold SUPPORT_CODE GOLD    book offer-wall gold for the device with that support code\n" +
         LadderAdminUsage();
}

int RunAdmin(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // args must hold at least the command, since front() on an empty vector is undefined.
  const std::string& cmd = args.front();
  if (int rc = 0; RunLadderAdmin(store, args, out, err, rc)) return rc;
  // n leaves the command out: "set-version 1.4.2" has size 2 and meets want(1).
  auto want = [&](std::size_t n) {
    if (args.size() == n + 1) return true;
    err << "mma_server admin " << cmd << ": needs " << n << " argument(s)\n" << AdminUsage();
    return false;
  };
  auto device = [&](const std::string& id) {
    if (online::wire::IsValidDeviceId(id)) return true;
    err << "not a device identifier\n";
    return false;
  };
  if (cmd == "set-version") {
    if (!want(1)) return 2;
    if (!IsDottedVersion(args[1])) {
      err << "a version is digits and dots, like 1.4.2\n";
      return 2;
    }
    store.Publish("game_version", args[1]);
    out << "published version " << args[1] << "\n";
    return 0;
  }
  if (cmd == "add-developer") {
    // want has to come first: when it fails, the || stops before args[1] is read.
    if (!want(1) || !device(args[1])) return 2;
    store.AddDeveloper(DeviceHash(args[1]));
    out << "developer mode on for device " << SupportCode(args[1]) << "\n";
    return 0;
  }
  if (cmd == "add-account") {
    if (!want(3) || !device(args[1])) return 2;
    if (!online::wire::IsValidUsername(args[2]) || !online::wire::IsValidEmail(args[3])) {
      err << "the name or the e-mail address is not allowed\n";
      return 2;
    }
    std::int64_t id = 0;
    if (store.Register(DeviceHash(args[1]), args[2], args[3], &id) != WriteResult::Done) {
      err << "the device, name or e-mail address already has an account\n";
      return 1;
    }
    out << "account " << id << " for device " << SupportCode(args[1]) << "\n";
    return 0;
  }
  if (cmd == "list-copies") {
    if (!want(1) || !device(args[1])) return 2;
    const auto copies = store.Copies(DeviceHash(args[1]));
    if (copies.empty()) out << "no copies for device " << SupportCode(args[1]) << "\n";
    // The list comes newest first, so index 0 is the copy marked current.
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const auto& c = copies[i];
      out << c.id << "  " << c.uploadedAt << " UTC  " << c.gameProgress.size() << "/" << c.fighters.size() << "/"
          << c.others.size() << " bytes" << (i == 0 ? "  (current)" : "") << "\n";
    }
    return 0;
  }
  if (cmd == "restore-copy") {
    if (!want(2) || !device(args[1])) return 2;
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), id);
    // Trailing characters and overflow are refused as in BookOfferGold, but there is no range
    // check: a negative id goes on to RestoreCopy.
    if (ec != std::errc() || end != args[2].data() + args[2].size()) {
      err << "a copy id is a whole number (see list-copies)\n";
      return 2;
    }
    // Nothing is dropped here: the restore adds a copy on top of the ones listed.
    if (!store.RestoreCopy(DeviceHash(args[1]), id, 1000000)) {
      err << "no copy " << id << " for that device\n";
      return 1;
    }
    out << "copy " << id << " is the current copy again\n";
    return 0;
  }
  if (cmd == "book-offer-gold") return BookOfferGold(store, args, out, err);
  err << "unknown admin command " << cmd << "\n" << AdminUsage();
  return 2;
}

}  // namespace server
