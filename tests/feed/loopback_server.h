#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the feed's tests: each path answers as its route
// says; unknown paths answer 404. It serves one connection at a time on a thread of its own.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pw::test {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string location;     // a Location header (redirects)
  bool withLength = true;   // false: no Content-Length, the end of the body closes the connection
  bool never = false;       // reads the request and never answers
};

Reply Answer(int status, std::string body, std::string contentType = "application/json");
Reply Redirect(std::string location);
Reply NeverAnswer();

struct SeenRequest {
  std::string method, path, body;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Route(const std::string& path, Reply reply);
  std::string Url(const std::string& path) const;
  std::vector<SeenRequest> Requests() const;
  // How many requests asked for `path`.
  int Count(const std::string& path) const;

 private:
  void Serve();
  void Respond(int connection);

  int listener_ = -1, port_ = 0;
  int wake_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<SeenRequest> seen_;
  std::vector<int> held_;  // connections that are never answered
  std::thread thread_;
};

}  // namespace pw::test
