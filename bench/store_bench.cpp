// A settings write on the frame loop, with the file free and while another program (a second
// launch) holds its write lock: what the frame that writes pays.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace pw {
namespace {

void BM_StoreWrite(benchmark::State& state) {
  const bool locked = state.range(0) == 1;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pipwick-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();
  {
    PrefsStore store(file);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    if (locked) sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int value = 0;
    for (auto _ : state) store.SetInt("Music", ++value % 2);
    if (locked) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  std::filesystem::remove_all(dir);
  Debug::Clear();
}
BENCHMARK(BM_StoreWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw
