/*
 * Builds small archives with libzip in a temporary folder, unpacks them through ZipArchive, and
 * checks the files on disk, the skipped names and the recovery after an unpack that stopped
 * midway. The archive and the target folder lie side by side, so anything written outside the
 * target would show up next to it. What one unpack leaves on disk is the input of the next:
 * WasCutShort reads it, and a second UnpackInto over the same paths must finish the work.
 */
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::UnpackResult;
using eng::ZipArchive;
using eng::ZipEntry;

// The kind comes last and defaults to File, so a plain file needs just a name and its data in
// braces.
struct ZipItem {
  std::string name;
  std::string data;  // for a link: its target
  ZipEntry::Kind kind = ZipEntry::Kind::File;
};

// Builds an archive with libzip; entries are stored uncompressed so a test can find and damage them.
void MakeZip(const fs::path& path, const std::vector<ZipItem>& entries) {
  int err = 0;
  // ZIP_TRUNCATE drops an archive already at this path, which lets a test rebuild a damaged one in
  // place.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  // A failed ASSERT leaves this helper only. The calling test records the failure but runs on.
  ASSERT_NE(z, nullptr);
  for (const ZipItem& e : entries) {
    zip_int64_t index = -1;
    if (e.kind == ZipEntry::Kind::Directory) {
      index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close. The
      // entries must therefore stay alive and unchanged until then, which the caller's list does.
      zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
      index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(z);
      zip_set_file_compression(z, index, ZIP_CM_STORE, 0);
    }
    ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(z);
    const mode_t mode = e.kind == ZipEntry::Kind::Symlink     ? (S_IFLNK | 0777)
                        : e.kind == ZipEntry::Kind::Directory ? (S_IFDIR | 0755)
                        : e.kind == ZipEntry::Kind::Other     ? (S_IFIFO | 0644)
                                                              : (S_IFREG | 0644);
    // By Unix convention the file mode sits in the upper 16 bits of the external attributes. It is
    // the only thing that marks an entry as a link or a pipe here, as both are added like ordinary
    // files.
    zip_file_set_external_attributes(z, index, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(mode) << 16);
  }
  // The archive is written to disk at this point, so errors in reading the sources or writing the
  // file surface here.
  ASSERT_EQ(zip_close(z), 0);
}

// A file that can't be opened reads as an empty string, so comparing with non-empty content also
// proves that the file exists.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every regular file below `root`, relative to it (links are not followed).
std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && !it->is_symlink()) out.push_back(fs::relative(it->path(), root).string());
  // Directory iteration has no defined order, so the list is sorted to make exact comparison
  // possible.
  std::sort(out.begin(), out.end());
  return out;
}

// A distinct, non-repeating content per entry, so a mix-up or a truncation shows.
std::string Content(int i, std::size_t size) {
  std::string s(size, '\0');
  // Steps of 7 give "a", "h", "o" and so on for i = 0, and every 251 bytes the pattern moves on by
  // one letter. With i = 1 it starts 13 letters later, at "n".
  for (std::size_t k = 0; k < size; ++k) s[k] = static_cast<char>('a' + (k * 7 + k / 251 + i * 13) % 26);
  return s;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  fs::path Archive(const std::string& name = "Content.zip") const { return dir_.path() / name; }
  // The folder is not created here. Tests that need something in it beforehand make it themselves,
  // and the others leave that to UnpackInto.
  fs::path Target() const { return dir_.path() / "data"; }
  testsupport::TempDir dir_;
};

TEST_F(ZipArchiveTest, ReadsEntryByEntry) {
  MakeZip(Archive(), {{"Movies/", "", ZipEntry::Kind::Directory},
                      {"Movies/Seq0.jpg", std::string("jp\0g", 4)},
                      {"readme.txt", "hello"}});
  ZipArchive zip;
  ASSERT_TRUE(zip.Open(Archive()));
  ASSERT_EQ(zip.EntryCount(), 3u);
  const ZipEntry folder = zip.Entry(0);
  EXPECT_EQ(folder.name, "Movies/");
  EXPECT_EQ(folder.kind, ZipEntry::Kind::Directory);
  const ZipEntry picture = zip.Entry(1);
  EXPECT_EQ(picture.name, "Movies/Seq0.jpg");
  // The zero byte inside the data counts, which is why the string is built with an explicit length
  // of 4.
  EXPECT_EQ(picture.size, 4u);
  EXPECT_EQ(picture.kind, ZipEntry::Kind::File);
  std::string bytes;
  ASSERT_TRUE(zip.Read(1, bytes));
  EXPECT_EQ(bytes, std::string("jp\0g", 4));
  ASSERT_TRUE(zip.Read(2, bytes));
  EXPECT_EQ(bytes, "hello");
  // Three entries have the indexes 0 to 2, so 3 is the first one out of range and Read reports
  // failure.
  EXPECT_FALSE(zip.Read(3, bytes));
}

TEST_F(ZipArchiveTest, NotAnArchiveFailsToOpen) {
  // The temporary stream closes at the end of this statement, so the text is on disk before Open
  // looks at it.
  std::ofstream(Archive()) << "<html>502 Bad Gateway</html>";
  ZipArchive zip;
  EXPECT_FALSE(zip.Open(Archive()));
  EXPECT_FALSE(zip.error().empty());
  EXPECT_FALSE(zip.Open(dir_.path() / "missing.zip"));
  const UnpackResult r = ZipArchive::UnpackInto(Archive(), Target());
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(ZipArchive::WasCutShort(Archive(), Target()));  // nothing was begun
}

TEST_F(ZipArchiveTest, UnpacksFilesAndFolders) {
  MakeZip(Archive(), {{"Movies/", "", ZipEntry::Kind::Directory},
                      {"Movies/a.txt", "A"},
                      {"b.bin", std::string(3, '\0')},
                      {"deep/er/c.txt", "C"},  // no folder entries of its own
                      {"Empty/", "", ZipEntry::Kind::Directory}});
  fs::create_directories(Target());
  // The old file has 16 bytes and the new one 3, so a write over it without truncation would leave
  // a tail that the comparison below catches.
  std::ofstream(Target() / "b.bin") << "older and longer";
  std::vector<std::string> seen;
  const UnpackResult r =
      ZipArchive::UnpackInto(Archive(), Target(), [&](const ZipEntry& e) { seen.push_back(e.name); });
  ASSERT_TRUE(r.ok) << r.error;
  // Folder entries are not counted, though the callback is told of them: five names seen, three
  // files written.
  EXPECT_EQ(r.filesWritten, 3u);
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(seen, (std::vector<std::string>{"Movies/", "Movies/a.txt", "b.bin", "deep/er/c.txt", "Empty/"}));
  EXPECT_EQ(ReadFile(Target() / "Movies/a.txt"), "A");
  EXPECT_EQ(ReadFile(Target() / "b.bin"), std::string(3, '\0'));
  EXPECT_EQ(ReadFile(Target() / "deep/er/c.txt"), "C");
  EXPECT_TRUE(fs::is_directory(Target() / "Empty"));
  EXPECT_EQ(FilesBelow(Target()), (std::vector<std::string>{"Movies/a.txt", "b.bin", "deep/er/c.txt"}));
  EXPECT_FALSE(ZipArchive::WasCutShort(Archive(), Target()));
}

TEST_F(ZipArchiveTest, EmptyArchiveUnpacksNothing) {
  // libzip writes no file for an archive without entries; this is the end record alone.
  std::ofstream(Archive(), std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
  const UnpackResult r = ZipArchive::UnpackInto(Archive(), Target());
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.filesWritten, 0u);
  // Listing a folder that doesn't exist would throw, so this also requires that the target is
  // created for an archive without entries.
  EXPECT_TRUE(FilesBelow(Target()).empty());
}

TEST_F(ZipArchiveTest, MaliciousArchiveWritesNothingOutsideTheTarget) {
  const fs::path outside = dir_.path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(Target());
  // The link must be in place before the unpack, so that the entry below it meets a link which the
  // archive did not bring.
  fs::create_symlink(outside, Target() / "planted");  // a link already in the folder
  MakeZip(Archive(), {
                         {"/" + (outside / "abs.txt").string(), "evil"},
                         {"../outside/up.txt", "evil"},
                         {"a/../../outside/mid.txt", "evil"},
                         {"a/../inside.txt", "fine"},
                         {"link", outside.string(), ZipEntry::Kind::Symlink},
                         {"link/through.txt", "evil"},
                         {"planted/planted.txt", "evil"},
                         {"fifo", "", ZipEntry::Kind::Other},
                         {"ok.txt", "fine"},
                     });
  const UnpackResult r = ZipArchive::UnpackInto(Archive(), Target());
  ASSERT_TRUE(r.ok) << r.error;
  // Skipped names keep the order of the archive, and skipping is not a failure: six skipped and
  // three written account for all nine entries. "a/../inside.txt" is accepted because it resolves
  // to a place within the target.
  EXPECT_EQ(r.skipped, (std::vector<std::string>{"/" + (outside / "abs.txt").string(), "../outside/up.txt",
                                                 "a/../../outside/mid.txt", "link", "planted/planted.txt", "fifo"}));
  EXPECT_EQ(r.filesWritten, 3u);
  EXPECT_TRUE(FilesBelow(outside).empty());
  // With the link refused, "link/" is an ordinary folder inside the target.
  EXPECT_EQ(FilesBelow(Target()), (std::vector<std::string>{"inside.txt", "link/through.txt", "ok.txt"}));
  EXPECT_FALSE(fs::is_symlink(Target() / "link"));
  EXPECT_FALSE(fs::exists(Target() / "fifo"));
  // Nothing at all appeared next to the target either.
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_TRUE(e.path() == Archive() || e.path() == Target() || e.path() == outside) << e.path();
}

TEST_F(ZipArchiveTest, DamagedEntryStopsTheUnpackAndIsDetectedNextTime) {
  const std::string damaged = Content(1, 5000);
  MakeZip(Archive(), {{"first.txt", Content(0, 5000)}, {"second.txt", damaged}, {"third.txt", Content(2, 5000)}});
  {
    std::fstream f(Archive(), std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // The search works only because MakeZip stores the entries uncompressed.
    const std::size_t at = bytes.find(damaged);
    ASSERT_NE(at, std::string::npos);
    // A file stream has to be repositioned between reading and writing, and seekp does that. The
    // offset falls in the middle of the 5000 bytes of content, clear of the headers.
    f.seekp(static_cast<std::streamoff>(at + 2500));
    // Content yields only lowercase letters, so "#" is sure to change the byte.
    f.put('#');  // the CRC no longer matches
  }
  const UnpackResult r = ZipArchive::UnpackInto(Archive(), Target());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("second.txt"), std::string::npos) << r.error;
  EXPECT_TRUE(ZipArchive::WasCutShort(Archive(), Target()));
  EXPECT_EQ(ReadFile(Target() / "first.txt"), Content(0, 5000));
  EXPECT_FALSE(fs::exists(Target() / "second.txt"));
  // The temporary file must be removed when an entry fails, and the real name must never have
  // appeared.
  EXPECT_FALSE(fs::exists(Target() / "second.txt.part"));
  EXPECT_FALSE(fs::exists(Target() / "third.txt"));

  // The next launch downloads the archive again and finishes.
  MakeZip(Archive(), {{"first.txt", Content(0, 5000)}, {"second.txt", damaged}, {"third.txt", Content(2, 5000)}});
  // The leftovers of the failed run must not block this one, and success has to clear the state
  // that WasCutShort reports.
  const UnpackResult again = ZipArchive::UnpackInto(Archive(), Target());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_FALSE(ZipArchive::WasCutShort(Archive(), Target()));
  EXPECT_EQ(ReadFile(Target() / "second.txt"), damaged);
  EXPECT_EQ(FilesBelow(Target()), (std::vector<std::string>{"first.txt", "second.txt", "third.txt"}));
}

// The unpacking process dies in the middle of writing a file (the file-size limit kills it exactly
// there). Every file under its real name is complete, the marker tells the next try, and the next
// try finishes the job.
TEST_F(ZipArchiveTest, UnpackKilledMidFileLeavesOnlyCompleteFiles) {
  const std::vector<ZipItem> items = {
      {"Pack/small0.bin", Content(0, 10'000)},
      {"Pack/small1.bin", Content(1, 20'000)},
      {"Pack/big2.bin", Content(2, 300'000)},  // the child dies 100 kB into this one
      {"Pack/small3.bin", Content(3, 5'000)},
  };
  MakeZip(Archive(), items);
  fs::create_directories(Target() / "Pack");
  // An earlier version under the real name shows whether the new content is written in place or
  // swapped in once complete.
  std::ofstream(Target() / "Pack/big2.bin") << "the old version";

  // The limit and the signal must hit a process of their own, as they would otherwise end the test
  // run.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ dumps core, so core files are turned off first.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // The limit applies to each file, not to their sum: 10,000 and 20,000 bytes pass, while the
    // file of 300,000 crosses it.
    const rlimit fileSize{100'000, 100'000};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    ZipArchive::UnpackInto(Archive(), Target());
    // Reached only if the limit did not strike. _exit skips the fixture's destructor, whose
    // temporary folder the parent still needs.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A normal exit would mean that nothing was interrupted and that the checks below prove nothing,
  // so the test stops here.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

  EXPECT_TRUE(ZipArchive::WasCutShort(Archive(), Target()));
  EXPECT_EQ(ReadFile(Target() / items[0].name), items[0].data);
  EXPECT_EQ(ReadFile(Target() / items[1].name), items[1].data);
  EXPECT_EQ(ReadFile(Target() / "Pack/big2.bin"), "the old version");  // never half new
  EXPECT_FALSE(fs::exists(Target() / items[3].name));

  const UnpackResult again = ZipArchive::UnpackInto(Archive(), Target());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_FALSE(ZipArchive::WasCutShort(Archive(), Target()));
  // EXPECT_TRUE on the comparison keeps contents of up to 300,000 bytes out of a failure message.
  for (const ZipItem& e : items) EXPECT_TRUE(ReadFile(Target() / e.name) == e.data) << e.name;
  // The list is exact, so a partial file left by the killed process must be gone as well, and no
  // marker may remain below the target.
  EXPECT_EQ(FilesBelow(Target()),
            (std::vector<std::string>{"Pack/big2.bin", "Pack/small0.bin", "Pack/small1.bin", "Pack/small3.bin"}));
}

}  // namespace
