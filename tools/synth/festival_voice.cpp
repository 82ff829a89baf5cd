#include "festival_voice.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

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

// Removes the files it holds when it goes out of scope, however the speaking ends.
struct ScratchFiles {
  std::vector<std::filesystem::path> files;
  ~ScratchFiles() {
    std::error_code ignored;
    for (const auto& file : files) std::filesystem::remove(file, ignored);
  }
};

// Festival's script: the voice, the HTS engine's speech rate, phrases that break at
// punctuation (so "A, apple." pauses after the letter; the voice's own phrasing runs it
// together), then one utterance a text.
void write_script(const std::filesystem::path& script, const Voice& voice, const std::vector<std::string>& texts,
                  const std::vector<std::filesystem::path>& wavs) {
  if (!is_plain_name(voice.name)) throw std::runtime_error("`" + voice.name + "` is not a Festival voice name");
  std::ofstream out(script, std::ios::trunc);
  out << "(voice_" << voice.name << ")\n"
      << "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " << voice.speed << "))))\n"
      << "(Parameter.set 'Phrase_Method 'cart_tree)\n"
      << "(set! phrase_cart_tree simple_phrase_cart_tree)\n";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out << "(utt.save.wave (utt.synth (Utterance Text " << scheme_string(texts[i]) << ")) "
        << scheme_string(wavs[i].string()) << " 'riff)\n";
  }
  if (!out) throw std::runtime_error(script.string() + ": cannot write");
}

}  // namespace

std::string scheme_string(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::vector<Signal> speak(const Voice& voice, const std::vector<std::string>& texts,
                          const std::filesystem::path& scratch) {
  if (texts.empty()) return {};
  const std::string stem = scratch.string();
  ScratchFiles cleanup{{stem + ".scm"}};
  std::vector<std::filesystem::path> spoken, pitched;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    spoken.push_back(stem + "." + std::to_string(i) + ".festival.wav");
    pitched.push_back(stem + "." + std::to_string(i) + ".wav");
    cleanup.files.push_back(spoken.back());
    cleanup.files.push_back(pitched.back());
  }
  write_script(cleanup.files[0], voice, texts, spoken);
  run_program({voice.festival.string(), "--batch", cleanup.files[0].string()});

  std::vector<Signal> signals;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    try {
      // Festival speaks close to full scale; the shift starts 6 dB down so its ringing has
      // room. The result has the rate of every other clip, which the game's mixer plays
      // unconverted.
      run_program({voice.sox.string(), spoken[i].string(), pitched[i].string(), "gain", "-6", "pitch",
                   std::to_string(voice.pitch_cents), "rate", std::to_string(kSampleRate)});
      signals.push_back(from_pcm16(read_wav(pitched[i])));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(std::string(e.what()) + " to speak \"" + texts[i] + "\"");
    }
  }
  return signals;
}

}  // namespace pw::synth
