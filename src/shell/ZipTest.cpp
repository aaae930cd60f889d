/*
 * Fetches a content archive into the data folder, checks it, unpacks it there and then starts the
 * next scene. Start skips all this when the done key is set; otherwise it runs Start2, which waits
 * for the download and hands the file to Unpack. Meanwhile Update moves the bar by elapsed time,
 * not by bytes received, until StopBarBool is set. Unpack sets the done key only after a complete
 * unpack, so a failed attempt is repeated at the next Start.
 */
#include "shell/ZipTest.h"

#include <array>
#include <cctype>
#include <iostream>
#include <string_view>

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Sha256.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/ZipArchive.h"
#include "shell/ContentServer.h"
#include "shell/PlayMovie.h"

namespace {
// These limits go to content::Cap beside a setting name; 256u << 20 is 268,435,456 bytes, or 256
// MiB.
constexpr std::size_t kMaxArchiveBytes = 256u << 20;
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kMaxUnpackedBytes = 512u << 20;

// The data folder's own files: an archive naming one of them could rewrite the stores or point
// the game at another server.
bool NamesOwnFile(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kOwn{"prefs.db", "saves.db", "settings.json", "game.log",
                                                       "Korvath2Files.zip"};
  while (!name.empty() && (name.front() == '/' || name.substr(0, 2) == "./")) name.remove_prefix(name.front() == '/' ? 1 : 2);
  // Leading "/" and "./" are already stripped, so "/./prefs.db" is compared as "prefs.db". The
  // test is on the prefix, so a companion name such as "prefs.db-journal" matches too.
  for (std::string_view own : kOwn)
    if (name.substr(0, own.size()) == own) return true;
  return false;
}
// The setting ContentArchiveSha256, when set, pins the archive: any other file is refused whole.
bool MatchesChecksum(const std::filesystem::path& archive) {
  std::string expected = eng::Settings::Get("ContentArchiveSha256");
  if (expected.empty()) return true;
  // Lets the setting be written in capitals. The cast matters because std::tolower is undefined
  // for negative char values.
  for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto actual = eng::Sha256HexOfFile(archive);
  // An unreadable file gives no digest and therefore counts as a mismatch.
  if (actual && *actual == expected) return true;
  eng::Log::Warning("content archive refused: its SHA-256 " + actual.value_or("(unreadable)") +
                    " is not the one in ContentArchiveSha256");
  return false;
}
}  // namespace

void ZipTest::Start() {
  if (eng::Prefs::GetInt(kDoneKey) != 0) {
    StopBarBool = true;
    if (DownloadPanelGO) DownloadPanelGO->SetActive(false);
    return;
  }
  // The full width must be read before the bar is emptied; every later width is a share of it.
  StartRectSizeX = BarWidth();
  intervalldownloadbar = StartRectSizeX;
  SetBarWidth(0);
  StartRoutine("Start2", Start2());
  TimeM = 4;
}

void ZipTest::Update() {
  if (StopBarBool) return;
  TimerF += eng::Time::deltaTime();
  SetBarWidth(TimeM * TimerF * StartRectSizeX);
  // A pass lasts just over 0.25 s or 1.25 s, depending on the last draw. If it ends at 0.26 s and
  // 1 is drawn, TimeM becomes 1 / 1.26, about 0.79, and the next pass reaches about 0.99 of full
  // width at 1.25 s.
  if (TimerF > RandomTimeF + 0.25f) {
    RandomTimeF = eng::Random::Range(0, 2) == 0 ? 0.0f : 1.0f;
    TimeM = 1.0f / (TimerF + RandomTimeF);
    // This trims the width written at the top of this update: TimeM 4 at 0.26 s gives 1.04 of full
    // width.
    if (BarWidth() > StartRectSizeX) SetBarWidth(StartRectSizeX);
    TimerF = 0;
  }
}

float ZipTest::BarWidth() const { return rt ? rt->sizeDelta.x : 0.0f; }

void ZipTest::SetBarWidth(float width) {
  if (rt) rt->sizeDelta.x = width;
}

eng::Routine ZipTest::Start2() {
  const std::string url = content::Address(kArchiveName);
  if (url.empty()) co_return;
  www = eng::Http::DownloadToFile(url, kArchiveName, content::Cap("ContentMaxArchiveBytes", kMaxArchiveBytes));
  // The routine yields here until the transfer ends, well or badly, which leaves Update free to
  // animate the bar.
  co_await eng::Wait::Until([this] { return www->done; });
  SetBarWidth(StartRectSizeX);
  if (!www->ok()) {
    eng::Log::Warning("content archive download failed: " + www->error);
    co_return;
  }
  Unpack(eng::DataFolder::Path() / kArchiveName);
}

bool ZipTest::Unpack(const std::filesystem::path& archive) {
  const auto& folder = eng::DataFolder::Path();
  // The digest is checked before the archive is parsed at all.
  if (!MatchesChecksum(archive)) return false;
  {
    // This block only inspects the entries, so a refusal here leaves the folder untouched. Its
    // scope also destroys the reader before UnpackInto opens the same file and before the archive
    // is removed.
    eng::ZipArchive zip;
    if (!zip.Open(archive)) return false;  // logged by the reader; the next launch downloads again
    const std::size_t maxEntries = content::Cap("ContentMaxEntries", kMaxEntries);
    const std::size_t maxBytes = content::Cap("ContentMaxUnpackedBytes", kMaxUnpackedBytes);
    if (zip.EntryCount() > maxEntries) {
      eng::Log::Warning("content archive refused: " + std::to_string(zip.EntryCount()) + " entries, at most " +
                        std::to_string(maxEntries));
      return false;
    }
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < zip.EntryCount(); ++i) {
      const eng::ZipEntry entry = zip.Entry(i);
      // Sums the sizes the entries declare, in 64 bits, for the limit checked after the loop.
      total += entry.size;
      if (NamesOwnFile(entry.name)) {
        eng::Log::Warning("content archive refused: entry \"" + entry.name + "\" names a file of the game's own");
        return false;
      }
    }
    if (total > maxBytes) {
      eng::Log::Warning("content archive refused: " + std::to_string(total) + " bytes unpacked, at most " +
                        std::to_string(maxBytes));
      return false;
    }
  }
  const eng::UnpackResult result = eng::ZipArchive::UnpackInto(archive, folder, [this](const eng::ZipEntry& entry) {
    // The bar flips between empty and full with each reported entry: an even SyncCounter empties
    // it, an odd one fills it.
    SetBarWidth(SyncCounter % 2 == 0 ? 0.0f : StartRectSizeX);
    ++SyncCounter;
    std::cout << entry.name << '\n';
  });
  // One skipped entry counts as failure even when the result is ok; returning here keeps the done
  // key unset and the archive in place.
  if (!result.ok || !result.skipped.empty()) {
    eng::Log::Warning("content archive not complete: " +
                      (result.ok ? std::to_string(result.skipped.size()) + " entries refused" : result.error));
    return false;
  }
  SetBarWidth(StartRectSizeX);
  // Stops Update from overwriting the full bar.
  StopBarBool = true;
  if (ProgressText) ProgressText->text = "DONE";
  eng::Prefs::SetInt(kDoneKey, 1);
  std::error_code ec;
  // The error code overload does not throw, and its result is ignored: a leftover archive does not
  // undo a finished unpack.
  std::filesystem::remove(archive, ec);
  eng::Log::Info("content archive unpacked: " + std::to_string(result.filesWritten) + " files");
  if (auto* movie = GetComponent<PlayMovie>()) movie->StartNextScene();
  return true;
}

MMA_REGISTER_COMPONENT(ZipTest) {
  b.Field("DownloadPanelGO", &ZipTest::DownloadPanelGO)
      .Field("rt", &ZipTest::rt)
      .Field("ProgressDownloadBar", &ZipTest::ProgressDownloadBar)
      .Field("ProgressText", &ZipTest::ProgressText)
      .Field("StartRectSizeX", &ZipTest::StartRectSizeX)
      .Field("intervalldownloadbar", &ZipTest::intervalldownloadbar)
      .Field("TimeM", &ZipTest::TimeM)
      .Field("StopBarBool", &ZipTest::StopBarBool)
      .Field("SyncCounter", &ZipTest::SyncCounter);
}
