// pipwick_synth: makes the game's sounds at build time. See commands.hpp for the subcommands.
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "commands.hpp"

// Returns 0 when the subcommand ran, 1 when it threw, and 2 when none was recognised.
int main(int argc, char** argv) {
  const std::map<std::string, void (*)(pw::synth::Arguments)> commands{
      {"voice", pw::synth::speak_lines},
      {"sfx", pw::synth::render_sound_effects},
      {"music", pw::synth::render_music},
      {"manifest", pw::synth::write_manifest},
  };
  const std::vector<std::string> args(argv + 1, argv + argc);
  // An empty command line gives the same end() as an unknown name, so args[0] is read only when it
  // exists.
  const auto command = args.empty() ? commands.end() : commands.find(args[0]);
  if (command == commands.end()) {
    std::cerr << "usage: pipwick_synth voice|sfx|music|manifest ...\n";
    return 2;
  }
  try {
    // The handler gets only what follows the subcommand name.
    command->second(pw::synth::Arguments(args).subspan(1));
  } catch (const std::exception& e) {
    std::cerr << "pipwick_synth " << args[0] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
