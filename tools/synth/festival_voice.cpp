#include "festival_voice.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "program_runner.hpp"
#include "wav_file.hpp"

namespace pw::synth {
namespace {

bool is_plain_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Festival's set-up: the voice, then the HTS engine's speech rate.
std::string festival_setup(const Voice& voice) {
  if (!is_plain_name(voice.name)) throw std::runtime_error("`" + voice.name + "` is not a Festival voice name");
  std::ostringstream setup;
  setup << "(begin (voice_" << voice.name << ") (set! hts_engine_params (append hts_engine_params (list (list \"-r\" "
        << voice.speed << ")))))";
  return setup.str();
}

// Removes the files it was given when it goes out of scope, however the speaking ends.
struct ScratchFiles {
  std::vector<std::filesystem::path> files;
  ~ScratchFiles() {
    std::error_code ignored;
    for (const auto& file : files) std::filesystem::remove(file, ignored);
  }
};

}  // namespace

Signal speak(const Voice& voice, const std::string& text, const std::filesystem::path& scratch) {
  const std::string stem = scratch.string();
  const std::filesystem::path text_file = stem + ".txt", spoken = stem + ".festival.wav", pitched = stem + ".pitched.wav";
  const ScratchFiles cleanup{{text_file, spoken, pitched}};
  {
    std::ofstream out(text_file, std::ios::trunc);
    out << text << '\n';
    if (!out) throw std::runtime_error(text_file.string() + ": cannot write");
  }
  try {
    run_program({voice.text2wave.string(), "-eval", festival_setup(voice), "-o", spoken.string(), text_file.string()});
    // Festival speaks close to full scale; the shift starts 6 dB down so its ringing has room.
    // The result has the rate of every other clip, which the game's mixer plays unconverted.
    run_program({voice.sox.string(), spoken.string(), pitched.string(), "gain", "-6", "pitch",
                 std::to_string(voice.pitch_cents), "rate", std::to_string(kSampleRate)});
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string(e.what()) + " to speak \"" + text + "\"");
  }
  return from_pcm16(read_wav(pitched));
}

}  // namespace pw::synth
