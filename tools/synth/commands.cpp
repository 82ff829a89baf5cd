/*
 * Runs the generator's steps: speech, effects, music and the manifest. The first three make
 * signals, finish them and encode them as Ogg; speech goes through a cache, while effects and
 * music are rendered on every run and record their clips in an index. The manifest step reads such
 * indexes, so it has to run after the steps that write them. Failures leave as exceptions, with
 * the line, effect or file at fault added where it is known.
 */
#include "commands.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "clip_finish.hpp"
#include "clip_index.hpp"
#include "festival_voice.hpp"
#include "manifest.hpp"
#include "menu_music.hpp"
#include "ogg_file.hpp"
#include "sound_effects.hpp"
#include "speech_cache.hpp"
#include "speech_list.hpp"

namespace pw::synth {
namespace fs = std::filesystem;
namespace {

void expect_count(Arguments args, std::size_t count, const char* usage) {
  if (args.size() != count) throw std::runtime_error(std::string("usage: ") + usage);
}

OggEncoder encoder_from(const std::string& oggenc, const std::string& quality) {
  return {oggenc, std::stoi(quality)};
}

SpeechLine find_line(const std::vector<SpeechLine>& lines, const std::string& id, const fs::path& list) {
  for (const SpeechLine& line : lines)
    if (line.id == id) return line;
  throw std::runtime_error(list.string() + ": no line `" + id + "`");
}

}  // namespace

void speak_lines(Arguments args) {
  // Ten fixed arguments and at least one id.
  if (args.size() < 11) {
    throw std::runtime_error(
        "usage: voice <festival> <sox> <oggenc> <voice> <speed> <pitch-cents> <vorbis-quality> <cache-dir> "
        "<list.txt> <out-dir> <id>...");
  }
  // args[2] is left out here because it is the Ogg encoder, used on the next line.
  const Voice voice{args[0], args[1], args[3], std::stod(args[4]), std::stoi(args[5])};
  const OggEncoder encoder = encoder_from(args[2], args[6]);
  const fs::path cache_dir = args[7], list = args[8], out_dir = args[9];
  const SpeechCache cache(cache_dir);
  const std::vector<SpeechLine> all_lines = read_speech_list(list);

  struct Clip {
    SpeechLine line;
    std::string key;
  };
  // clips holds every requested line for the final copy; unspoken holds just those without a cache
  // entry.
  std::vector<Clip> clips, unspoken;
  for (const std::string& id : args.subspan(10)) {
    SpeechLine line = find_line(all_lines, id, list);
    // The id is not part of the key, so rewording a line gives it a new key, while a new id for
    // the same text can reuse the old entry.
    const std::string key = speech_cache_key(voice, encoder, line.text);
    clips.push_back({std::move(line), key});
    if (!fs::exists(cache.entry(key))) unspoken.push_back(clips.back());
  }

  std::vector<std::string> texts;
  for (const Clip& clip : unspoken) texts.push_back(clip.line.text);
  const auto failure = [&](const std::string& id, const std::exception& e) {
    return std::runtime_error(list.string() + ": " + id + ": " + e.what());
  };
  std::vector<Signal> spoken;
  if (!unspoken.empty()) {
    // The scratch files stay in the build tree's cache folder, away from what is installed.
    fs::create_directories(cache_dir);
    try {
      // One call speaks all the missing lines and returns one signal a text in the same order, so
      // spoken[i] belongs to unspoken[i] below.
      spoken = speak(voice, texts, cache_dir / ("speaking." + unspoken.front().line.id));
    } catch (const std::exception& e) {
      // The whole batch fails together, so the message can name only its first id and say that
      // others were with it.
      throw failure(unspoken.front().line.id + (unspoken.size() > 1 ? " and the next lines" : ""), e);
    }
  }
  for (std::size_t i = 0; i < unspoken.size(); ++i) {
    try {
      // The cache hands the callback the path to write to, so trimming, loudness and encoding
      // happen before the entry is complete.
      cache.store(unspoken[i].key, unspoken[i].line.id, [&](const fs::path& part) {
        write_ogg(part, finish_clip(spoken[i], Ends::Trim), encoder);
      });
    } catch (const std::exception& e) {
      throw failure(unspoken[i].line.id, e);
    }
  }
  fs::create_directories(out_dir);
  for (const Clip& clip : clips) {
    // By now each key was either found in the cache or stored above. Copying even unchanged clips
    // replaces an output left from an older wording.
    fs::copy_file(cache.entry(clip.key), out_dir / (clip.line.id + ".ogg"), fs::copy_options::overwrite_existing);
  }
}

void render_sound_effects(Arguments args) {
  expect_count(args, 4, "sfx <oggenc> <vorbis-quality> <out-dir> <index>");
  const OggEncoder encoder = encoder_from(args[0], args[1]);
  const fs::path out_dir = args[2];
  fs::create_directories(out_dir);
  std::vector<fs::path> written;
  for (const SoundEffect& effect : sound_effects()) {
    written.push_back(out_dir / (std::string(effect.name) + ".ogg"));
    try {
      write_ogg(written.back(), finish_clip(effect.render(), Ends::Trim), encoder);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(effect.name) + ": " + e.what());
    }
  }
  // Written after the last effect, so a failing one leaves the previous index as it was.
  write_clip_index(args[3], written);
}

void render_music(Arguments args) {
  expect_count(args, 4, "music <oggenc> <vorbis-quality> <out-dir> <index>");
  const OggEncoder encoder = encoder_from(args[0], args[1]);
  const fs::path out_dir = args[2];
  fs::create_directories(out_dir);
  const fs::path loop = out_dir / "menu_loop.ogg";
  // Trimming would shorten the loop and fade its ends, which would be heard at each repeat.
  write_ogg(loop, finish_clip(render_menu_loop(), Ends::Keep), encoder);
  write_clip_index(args[3], {loop});
}

void write_manifest(Arguments args) {
  if (args.size() < 3) throw std::runtime_error("usage: manifest <asset-root> <manifest.json> <index>...");
  const fs::path root = args[0], manifest_file = args[1];
  std::vector<fs::path> clips;
  for (const std::string& index : args.subspan(2)) {
    const auto listed = read_clip_index(index);
    // read_clip_index gives an empty list for a missing file too, so a step that has not run stops
    // here instead of having its clips dropped as stale.
    if (listed.empty()) throw std::runtime_error(index + ": lists no clips");
    clips.insert(clips.end(), listed.begin(), listed.end());
  }
  const nlohmann::json manifest = build_manifest(root, clips);
  // The order matters: the old manifest must be read before the stream below truncates it, and
  // building the new one first means a failure there deletes no clips.
  remove_dropped_clips(previous_manifest_clips(root, manifest_file), clips);
  std::ofstream out(manifest_file, std::ios::trunc);
  out << manifest.dump(2) << '\n';
  if (!out) throw std::runtime_error(manifest_file.string() + ": cannot write");
}

}  // namespace pw::synth
