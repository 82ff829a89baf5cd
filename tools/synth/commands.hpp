// The generator's subcommands; each takes its arguments after the subcommand name.
#pragma once

#include <span>
#include <string>

namespace pw::synth {

using Arguments = std::span<const std::string>;

// voice <festival> <sox> <oggenc> <voice> <speed> <pitch-cents> <vorbis-quality> <cache-dir>
//       <list.txt> <out-dir> <id>...
// Speaks the lines of a speech list with these ids into <out-dir>/<id>.ogg, taking what it
// can from the cache and speaking the rest in one Festival run.
void speak_lines(Arguments args);
// sfx <oggenc> <vorbis-quality> <out-dir> <index>
void render_sound_effects(Arguments args);
// music <oggenc> <vorbis-quality> <out-dir> <index>
void render_music(Arguments args);
// manifest <asset-root> <manifest.json> <index>...
// Lists the clips of the indexes and removes those the previous manifest listed and this one
// does not, so a line taken out of a speech list leaves no stray clip behind.
void write_manifest(Arguments args);

}  // namespace pw::synth
