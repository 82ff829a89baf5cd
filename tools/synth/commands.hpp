// The generator's subcommands; each takes its arguments after the subcommand name.
#pragma once

#include <span>
#include <string>

namespace pw::synth {

using Arguments = std::span<const std::string>;

// voice <espeak-ng> <voice> <words-per-minute> <pitch> <list.txt> <out-dir> <index>
void speak_list(Arguments args);
// sfx <out-dir> <index>
void render_sound_effects(Arguments args);
// music <out-dir> <index>
void render_music(Arguments args);
// manifest <asset-root> <manifest.json> <index>...
void write_manifest(Arguments args);

}  // namespace pw::synth
