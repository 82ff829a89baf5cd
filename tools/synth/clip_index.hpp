// A generation step's record of the clips it wrote: one path a line. It doubles as the step's
// build stamp and is what the manifest is made from.
#pragma once

#include <filesystem>
#include <vector>

namespace pw::synth {

void write_clip_index(const std::filesystem::path& index, const std::vector<std::filesystem::path>& clips);

// An index that does not exist yet lists no clips.
std::vector<std::filesystem::path> read_clip_index(const std::filesystem::path& index);

// Removes the clips an earlier run listed that the new run no longer writes (the same file
// however its path is spelt).
void remove_dropped_clips(const std::vector<std::filesystem::path>& before,
                          const std::vector<std::filesystem::path>& now);

}  // namespace pw::synth
