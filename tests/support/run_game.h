#pragma once
// Runs the built game binary with arguments and collects what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace pw::test {

struct GameRun {
  int exitCode;        // -1 when the game did not exit by itself
  std::string output;  // stdout and stderr together
};

inline GameRun RunGame(const std::string& arguments) {
  std::string cmd = std::string(PIPWICK_BINARY) + " " + arguments + " 2>&1";
  GameRun run{-1, {}};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace pw::test
