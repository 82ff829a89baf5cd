// Running the external programs the generator leans on (Festival, sox, oggenc).
#pragma once

#include <string>
#include <vector>

namespace pw::synth {

// Runs args[0] with the given arguments directly, never through a shell, so no argument can
// act as a command. Throws std::runtime_error when the program cannot be started, is killed
// or exits with a non-zero status.
void run_program(const std::vector<std::string>& args);

}  // namespace pw::synth
