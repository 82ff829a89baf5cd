#pragma once
// Random play scripts: taps, drags, presses, back keys, waits and scene loads, drawn from a
// seeded generator, in the scripted-play language of the game (see the README).
#include <random>
#include <string>
#include <vector>

namespace pw::monkey {

struct Screen {
  const char* name;
  int width, height, dpi;
};

// Phone, tablet and a tiny screen.
const std::vector<Screen>& Screens();

// A script of `commands` lines for the screen; `scenes` are the build indexes to load.
std::string MonkeyScript(std::mt19937_64& rng, const Screen& screen, int commands,
                         const std::vector<int>& scenes);

}  // namespace pw::monkey
