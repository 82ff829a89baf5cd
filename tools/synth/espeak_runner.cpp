/*
 * Runs espeak-ng as a child process and waits for it to end, turning a failed start, a failed wait
 * or a bad exit into an exception.
 */
#include "espeak_runner.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace pw::synth {

void speak(const Voice& voice, const std::string& text, const std::filesystem::path& wav) {
  std::vector<std::string> args{voice.espeak.string(),
                                "-v",
                                voice.name,
                                "-s",
                                std::to_string(voice.words_per_minute),
                                "-p",
                                std::to_string(voice.pitch),
                                "-w",
                                wav.string(),
                                "--",
                                text};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay alive and unchanged until the
  // spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn returns the error number itself, and it takes argv[0] as a path without searching
  // PATH.
  const int spawn_error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (spawn_error != 0) {
    throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(spawn_error));
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost track of " + args[0] + ": " + std::strerror(errno));
  }
  // The exit code means something only after a normal exit; a child killed by a signal counts as a
  // failure too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(args[0] + " failed to speak \"" + text + "\"");
  }
}

}  // namespace pw::synth
