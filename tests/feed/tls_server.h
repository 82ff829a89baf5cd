#pragma once
// An HTTPS server on 127.0.0.1 for the certificate tests: `openssl s_server -WWW` serving the
// files of a fresh folder, with a self-signed certificate for localhost and 127.0.0.1 made
// for the test.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace pw::test {

class TlsServer {
 public:
  TlsServer();  // throws std::runtime_error when openssl cannot make or serve the certificate
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  void Serve(const std::string& file, const std::string& text);
  std::string Url(const std::string& file) const;
  // The certificate, to trust it as a CA file.
  std::filesystem::path certificate() const { return dir_ / "cert.pem"; }

 private:
  std::filesystem::path dir_;
  int port_ = 0;
  pid_t server_ = -1;
};

}  // namespace pw::test
