// The content the game downloads at start-up: plain files under /content, nothing outside it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "server/ServerProcess.h"

namespace {

using servertest::ServerProcess;

// Sends `target` exactly as written (no client tidies the path) and gives the whole answer.
std::string RawGet(int port, const std::string& target) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connection gives an empty answer, which fails the callers' checks for a status line
  // or a date.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return {};
  }
  // Asking the server to close the connection is what ends the read loop below, since no content
  // length is parsed.
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  (void)!::write(fd, request.data(), request.size());
  std::string answer;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return answer;
}

TEST(ServerContent, ServesItsFolderAndRefusesPathsThatClimbOut) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  std::filesystem::create_directories(s.dataDir() / "content/Korvath2Intro");
  std::ofstream(s.dataDir() / "content/Korvath2Intro/Intro.mp4") << "clip";
  // Placed one level above the served folder, exactly where the climbing paths lead.
  std::ofstream(s.dataDir() / "secret.txt") << "not content";

  const std::string ok = RawGet(s.port(), "/content/Korvath2Intro/Intro.mp4");
  EXPECT_EQ(ok.substr(0, 12), "HTTP/1.1 200") << ok;
  EXPECT_TRUE(ok.ends_with("clip"));
  // The targets climb directly, climb from a subfolder, encode the dots, and encode the slash, so
  // a check made before decoding would miss some.
  for (const char* target : {"/content/../secret.txt", "/content/Korvath2Intro/../../secret.txt",
                             "/content/%2e%2e/secret.txt", "/content/..%2fsecret.txt"}) {
    SCOPED_TRACE(target);
    const std::string answer = RawGet(s.port(), target);
    // Both the file's text and a success status are ruled out, whatever refusal the server picks.
    EXPECT_EQ(answer.find("not content"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("200 OK"), std::string::npos) << answer;
  }
  EXPECT_NE(s.Log().find("content GET /content/Korvath2Intro/Intro.mp4 200"), std::string::npos) << s.Log();
}

// The daily calendar dates itself by the server's replies: the root answers, every reply is dated.
TEST(ServerContent, RepliesCarryAnHttpDate) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  // One target that answers with success and one file that this test never creates, so error
  // replies are covered too.
  for (const char* target : {"/", "/content/none.txt"}) {
    SCOPED_TRACE(target);
    const std::string answer = RawGet(s.port(), target);
    const auto at = answer.find("\r\nDate: ");
    ASSERT_NE(at, std::string::npos) << answer;
    // The offset 8 skips the line break and "Date: ". The search for the end starts at at + 2,
    // past that leading break, or it would find the same one again.
    const std::string date = answer.substr(at + 8, answer.find("\r\n", at + 2) - at - 8);
    // "Sun, 27 Dec 2026 06:40:00 GMT"
    ASSERT_EQ(date.size(), 29u) << date;
    EXPECT_EQ(date.substr(3, 2), ", ");
    EXPECT_TRUE(date.ends_with(" GMT")) << date;
  }
  EXPECT_EQ(RawGet(s.port(), "/").substr(0, 12), "HTTP/1.1 200");
}

}  // namespace
