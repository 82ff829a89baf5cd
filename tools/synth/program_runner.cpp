/*
 * Starts a child process with this process's environment and blocks until it ends.
 */
#include "program_runner.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace pw::synth {

void run_program(const std::vector<std::string>& args) {
  if (args.empty()) throw std::runtime_error("no program to run");
  // The spawn call takes non-const pointers, so they point into this copy, which must not change
  // afterwards.
  std::vector<std::string> owned = args;
  std::vector<char*> argv;
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // No PATH search happens, so args[0] must be a path. The error is returned, not put in errno.
  const int spawn_error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (spawn_error != 0) {
    throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(spawn_error));
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost track of " + args[0] + ": " + std::strerror(errno));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(args[0] + " failed");
  }
}

}  // namespace pw::synth
