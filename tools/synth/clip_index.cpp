/*
 * Writes and reads a plain list of clip paths, and deletes the files that an older list has and a
 * newer one lacks.
 */
#include "clip_index.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace pw::synth {

void write_clip_index(const std::filesystem::path& index, const std::vector<std::filesystem::path>& clips) {
  std::filesystem::create_directories(index.parent_path());
  std::ofstream out(index, std::ios::trunc);
  for (const auto& clip : clips) out << clip.string() << '\n';
  if (!out) throw std::runtime_error(index.string() + ": cannot write");
}

// A file that cannot be opened fails the first getline, so the result is empty rather than an
// error.
std::vector<std::filesystem::path> read_clip_index(const std::filesystem::path& index) {
  std::vector<std::filesystem::path> clips;
  std::ifstream in(index);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) clips.emplace_back(line);
  }
  return clips;
}

void remove_dropped_clips(const std::vector<std::filesystem::path>& before,
                          const std::vector<std::filesystem::path>& now) {
  std::vector<std::filesystem::path> kept;
  // Canonical paths make a/../b.ogg and b.ogg compare equal; compared as text, a clip still in use
  // would be deleted. The weak form also accepts paths that do not exist.
  for (const auto& clip : now) kept.push_back(std::filesystem::weakly_canonical(clip));
  for (const auto& clip : before) {
    const auto same = std::filesystem::weakly_canonical(clip);
    if (std::find(kept.begin(), kept.end(), same) == kept.end()) std::filesystem::remove(same);
  }
}

}  // namespace pw::synth
