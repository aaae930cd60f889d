#pragma once
// A self-signed certificate for 127.0.0.1 made with the openssl command, for loopback HTTPS tests.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

struct TestCertificate {
  std::string cert, key;
  // False when the openssl command is not available.
  bool Make(const std::filesystem::path& dir) {
    cert = (dir / "cert.pem").string();
    key = (dir / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
};

}  // namespace testsupport
