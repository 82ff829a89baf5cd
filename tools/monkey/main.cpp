// The monkey soak: random play (monkey_script.h) over every scene of the build list and
// phone, tablet and tiny screens, one run of the game after another on the same data
// folder, started again when the game quits. A crash, a sanitizer report, a hang past the
// time limit or a script the game calls malformed is a finding: its script and output are
// kept and the monkey exits 1.
//
//   pipwick_monkey --game build/asan/pipwick --content content --commands 3000 [--seed N]
//                  [--per-run N] [--time-limit SECONDS]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "monkey_script.h"

extern char** environ;

namespace pw::monkey {
namespace {
namespace fs = std::filesystem;

struct Options {
  std::string game, content = "content";
  long commands = 3000, perRun = 300;
  unsigned long long seed = 1;
  int timeLimit = 600;  // seconds for one run of the game
};

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "pipwick_monkey: " << problem << "\n"
            << "usage: pipwick_monkey --game PIPWICK --commands N [--content DIR] [--seed N] "
               "[--per-run N] [--time-limit SECONDS]\n";
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Usage(arg + " needs a value");
    const std::string value = argv[++i];
    try {
      if (arg == "--game") o.game = value;
      else if (arg == "--content") o.content = value;
      else if (arg == "--commands") o.commands = std::stol(value);
      else if (arg == "--per-run") o.perRun = std::stol(value);
      else if (arg == "--seed") o.seed = std::stoull(value);
      else if (arg == "--time-limit") o.timeLimit = std::stoi(value);
      else Usage("unknown option " + arg);
    } catch (const std::logic_error&) {
      Usage(arg + " takes a number, not \"" + value + "\"");
    }
  }
  if (o.game.empty()) Usage("--game is missing");
  if (o.commands < 1 || o.perRun < 1 || o.timeLimit < 1) Usage("counts must be positive");
  return o;
}

std::vector<int> BuildIndexes(const std::string& content) {
  std::ifstream in(fs::path(content) / "build.json");
  if (!in) Usage("no build list in " + content);
  std::vector<int> indexes;
  const nlohmann::json list = nlohmann::json::parse(in);
  for (const auto& scene : list.at("scenes")) indexes.push_back(scene.at("index"));
  return indexes;
}

struct RunResult {
  int status;  // as waitpid gives it; -1 when it ran past the time limit
  std::string output;
};

// Runs the game with stdout and stderr in outputFile; kills it past the time limit.
RunResult RunGame(const std::vector<std::string>& args, const fs::path& outputFile, int timeLimit) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) Usage("cannot start " + args[0]);

  RunResult result{-1, {}};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimit);
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      result.status = status;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(outputFile);
  result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

int Soak(const Options& o) {
  const std::vector<int> scenes = BuildIndexes(o.content);
  std::string pattern = (fs::temp_directory_path() / "pipwick-monkey-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Usage("no temporary folder");
  const fs::path work = pattern;
  const fs::path data = work / "data";  // kept across runs, like a device's
  std::mt19937_64 rng(o.seed);
  const std::regex quitLine(R"(line (\d+): the game quit)");

  long done = 0, runs = 0, restarts = 0;
  while (done < o.commands) {
    const long count = std::min(o.perRun, o.commands - done);
    // Runs go round every scene of the build list, and round the screens at another pace.
    const Screen& screen = Screens()[(runs / scenes.size()) % Screens().size()];
    const int first = scenes[runs % scenes.size()];
    const unsigned long long seed = rng();
    const fs::path script = work / ("run-" + std::to_string(runs) + ".play");
    std::ofstream(script) << MonkeyScript(rng, screen, static_cast<int>(count), scenes);

    const std::vector<std::string> args = {
        o.game, "--headless", "--script", script.string(), "--data-dir", data.string(),
        "--content", o.content, "--seed", std::to_string(seed),
        "--screen", std::to_string(screen.width) + "x" + std::to_string(screen.height),
        "--dpi", std::to_string(screen.dpi), "--scene", std::to_string(first)};
    const fs::path outputFile = work / ("run-" + std::to_string(runs) + ".out");
    const RunResult run = RunGame(args, outputFile, o.timeLimit);
    ++runs;

    std::smatch quit;
    const bool quitEarly = std::regex_search(run.output, quit, quitLine);
    const bool exited = run.status >= 0 && WIFEXITED(run.status);
    const int code = exited ? WEXITSTATUS(run.status) : -1;
    if (code == 0 || (code == 1 && quitEarly)) {
      // The game quit: the lines after that did not run, and the next run starts it again.
      done += quitEarly ? std::stol(quit[1]) : count;
      restarts += quitEarly;
      fs::remove(script);
      fs::remove(outputFile);
      continue;
    }
    std::cerr << "pipwick_monkey: finding in run " << runs - 1 << " ("
              << (run.status < 0 ? "past the time limit" : exited ? "exit code " + std::to_string(code) : "killed by signal " + std::to_string(WTERMSIG(run.status)))
              << ", " << screen.name << " screen, scene " << first << ", --seed " << o.seed << ")\n"
              << "script: " << script.string() << "\noutput: " << outputFile.string() << "\n"
              << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    return 1;
  }
  fs::remove_all(work);
  std::cout << "pipwick_monkey: " << done << " commands in " << runs << " runs (" << restarts
            << " restarts after the game quit), seed " << o.seed << ", no finding\n";
  return 0;
}

}  // namespace
}  // namespace pw::monkey

int main(int argc, char** argv) { return pw::monkey::Soak(pw::monkey::Parse(argc, argv)); }
