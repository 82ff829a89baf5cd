/*
 * Runs the openssl command line tool as a child process that serves a temporary folder over TLS.
 * The constructor makes the folder, then the certificate, picks a port, forks the server and
 * returns once a connection succeeds, so a test can send requests at once. Files may be added
 * while the server runs, and the destructor stops it before deleting the folder.
 */
#include "feed/tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace pw::test {

namespace {

// A port that was free a moment ago.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is 0, so the system picks a free one, which getsockname then reports.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

}  // namespace

TlsServer::TlsServer() {
  // The process id keeps test processes that run side by side in separate folders.
  dir_ = std::filesystem::temp_directory_path() / ("pipwick-tls-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::string make = "cd '" + dir_.string() +
                     "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                     " -keyout key.pem -out cert.pem -subj /CN=localhost"
                     " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl cannot make a certificate");
  port_ = FreePort();
  std::string accept = "127.0.0.1:" + std::to_string(port_);
  server_ = fork();
  // The child leaves through _exit, so it never runs the exit handlers or flushes the buffers
  // copied from the test process.
  if (server_ == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(127);
    execlp("openssl", "openssl", "s_server", "-quiet", "-WWW", "-accept", accept.c_str(), "-cert", "cert.pem", "-key",
           "key.pem", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Up to 250 tries 20 ms apart, about 5 s in all.
  for (int i = 0; i < 250 && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!Accepts(port_)) throw std::runtime_error("openssl s_server does not listen");
}

TlsServer::~TlsServer() {
  // The guard matters: kill with a pid of -1 would signal every process it may reach.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  std::filesystem::remove_all(dir_);
}

// The temporary stream closes at the end of the statement, so the file is complete before a
// request asks for it.
void TlsServer::Serve(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

std::string TlsServer::Url(const std::string& file) const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/" + file;
}

}  // namespace pw::test
