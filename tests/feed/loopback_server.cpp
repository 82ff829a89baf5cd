/*
 * Accepts connections one after another on a single thread, reads each request whole, records it
 * and sends the reply stored for its path. The tests set routes and read the recorded requests
 * from their own thread, so one mutex guards both. The constructor listens before it starts the
 * thread, so addresses are valid as soon as the object exists. The destructor wakes the thread
 * through a pipe and joins it before closing any descriptor.
 */
#include "feed/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pw::test {

namespace {

// Reads the request head and its Content-Length body; false when the peer gives up.
bool ReadRequest(int fd, SeenRequest& out) {
  std::string data;
  char buf[4096];
  // `need` stays 0 without a Content-Length, so such a request is complete at its blank line.
  size_t headEnd = std::string::npos, need = 0;
  while (true) {
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      std::string head = data.substr(0, headEnd);
      size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
      out.method = head.substr(0, sp1);
      out.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
      // Both spellings are 16 characters long, hence the 16 below; the number ends at the line
      // break.
      for (const char* name : {"Content-Length: ", "content-length: "})
        if (size_t at = head.find(name); at != std::string::npos) need = std::stoul(head.substr(at + 16));
      // Now points at the body: a 60-byte head and a 33-byte body give 64, and the request is
      // complete at 97 bytes.
      headEnd += 4;
    }
    if (headEnd != std::string::npos && data.size() >= headEnd + need) {
      out.body = data.substr(headEnd, need);
      return true;
    }
    pollfd p{fd, POLLIN, 0};
    // Three silent seconds end the read; one stalled client would otherwise hold up every later
    // connection and the destructor's join.
    if (poll(&p, 1, 3000) <= 0) return false;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    data.append(buf, static_cast<size_t>(n));
  }
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // Without the flag, writing to a closed connection would raise SIGPIPE and end the test
    // program. A send may take only part of the text, hence the loop.
    ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client stopped reading (a capped response)
    done += static_cast<size_t>(n);
  }
}

}  // namespace

Reply Answer(int status, std::string body, std::string contentType) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return r;
}

Reply Redirect(std::string location) {
  Reply r = Answer(302, "", "text/plain");
  r.location = std::move(location);
  return r;
}

Reply NeverAnswer() {
  Reply r;
  r.never = true;
  return r;
}

LoopbackServer::LoopbackServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one, which getsockname then reads back.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      pipe(wake_) != 0)
    throw std::runtime_error("the loopback server cannot listen");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  (void)!write(wake_[1], "x", 1);
  // After the join nothing else touches `held_`, so it is read without the lock.
  thread_.join();
  for (int fd : held_) close(fd);
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<SeenRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

int LoopbackServer::Count(const std::string& path) const {
  int n = 0;
  // Requests() locks and returns a copy; locking here as well would deadlock, as the mutex is not
  // recursive.
  for (const SeenRequest& r : Requests()) n += r.path == path;
  return n;
}

void LoopbackServer::Serve() {
  while (true) {
    pollfd p[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(p, 2, -1) < 0 || p[1].revents) return;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) Respond(connection);
  }
}

void LoopbackServer::Respond(int connection) {
  SeenRequest request;
  if (!ReadRequest(connection, request)) {
    close(connection);
    return;
  }
  Reply reply;
  {
    // The request is recorded before anything is sent, so a client that has its answer is already
    // counted. Sending happens outside the lock.
    std::lock_guard lock(mutex_);
    seen_.push_back(request);
    auto it = routes_.find(request.path);
    reply = it != routes_.end() ? it->second : Answer(404, "not here", "text/plain");
  }
  if (reply.never) {
    // Kept open so that the client goes on waiting instead of seeing the connection close.
    held_.push_back(connection);
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Type: " + reply.contentType +
                     "\r\nConnection: close\r\n";
  if (reply.withLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  WriteAll(connection, head + "\r\n" + reply.body);
  close(connection);
}

}  // namespace pw::test
