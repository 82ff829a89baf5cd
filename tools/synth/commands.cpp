#include "commands.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "clip_index.hpp"
#include "espeak_runner.hpp"
#include "manifest.hpp"
#include "menu_music.hpp"
#include "sound_effects.hpp"
#include "speech_list.hpp"
#include "speech_tidy.hpp"
#include "wav_file.hpp"

namespace pw::synth {
namespace fs = std::filesystem;
namespace {

void expect_count(Arguments args, std::size_t count, const char* usage) {
  if (args.size() != count) throw std::runtime_error(std::string("usage: ") + usage);
}

// Removes the clips an earlier run wrote and this one did not, then records the new set.
void replace_clips(const fs::path& index, const std::vector<fs::path>& written) {
  remove_dropped_clips(read_clip_index(index), written);
  write_clip_index(index, written);
}

}  // namespace

void speak_list(Arguments args) {
  expect_count(args, 7, "voice <espeak-ng> <voice> <words-per-minute> <pitch> <list.txt> <out-dir> <index>");
  const Voice voice{args[0], args[1], std::stoi(args[2]), std::stoi(args[3])};
  const fs::path list = args[4];
  const fs::path out_dir = args[5];
  fs::create_directories(out_dir);

  std::vector<fs::path> written;
  for (const SpeechLine& line : read_speech_list(list)) {
    const fs::path raw = out_dir / (line.id + ".espeak.wav");
    const fs::path clip = out_dir / (line.id + ".wav");
    try {
      speak(voice, line.text, raw);
      write_wav(clip, tidy_speech(read_wav(raw)));
    } catch (const std::exception& e) {
      throw std::runtime_error(list.string() + ": " + line.id + ": " + e.what());
    }
    fs::remove(raw);
    written.push_back(clip);
  }
  replace_clips(args[6], written);
}

void render_sound_effects(Arguments args) {
  expect_count(args, 2, "sfx <out-dir> <index>");
  const fs::path out_dir = args[0];
  fs::create_directories(out_dir);
  std::vector<fs::path> written;
  for (const SoundEffect& effect : sound_effects()) {
    written.push_back(out_dir / (std::string(effect.name) + ".wav"));
    write_wav(written.back(), to_pcm16(effect.render()));
  }
  replace_clips(args[1], written);
}

void render_music(Arguments args) {
  expect_count(args, 2, "music <out-dir> <index>");
  const fs::path out_dir = args[0];
  fs::create_directories(out_dir);
  const fs::path loop = out_dir / "menu_loop.wav";
  write_wav(loop, to_pcm16(render_menu_loop()));
  replace_clips(args[1], {loop});
}

void write_manifest(Arguments args) {
  if (args.size() < 3) throw std::runtime_error("usage: manifest <asset-root> <manifest.json> <index>...");
  std::vector<fs::path> clips;
  for (const std::string& index : args.subspan(2)) {
    const auto listed = read_clip_index(index);
    if (listed.empty()) throw std::runtime_error(index + ": lists no clips");
    clips.insert(clips.end(), listed.begin(), listed.end());
  }
  const nlohmann::json manifest = build_manifest(args[0], clips);
  std::ofstream out(args[1], std::ios::trunc);
  out << manifest.dump(2) << '\n';
  if (!out) throw std::runtime_error(args[1] + ": cannot write");
}

}  // namespace pw::synth
