/*
 * Draws a play script line by line from the caller's generator. Each line takes a percentage,
 * which picks a command, and then whatever numbers that command needs. The generator moves on with
 * every draw, so one seed gives the same scripts only while the order of the draws stays the same.
 */
#include "monkey_script.h"

#include <iomanip>
#include <sstream>

namespace pw::monkey {

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"phone", 2340, 1080, 400}, {"tablet", 2048, 1536, 264}, {"tiny", 320, 240, 120}};
  return screens;
}

std::string MonkeyScript(std::mt19937_64& rng, const Screen& screen, int commands,
                         const std::vector<int>& scenes) {
  std::uniform_int_distribution<int> x(0, screen.width - 1), y(0, screen.height - 1);
  std::uniform_int_distribution<int> frames(1, 60), percent(0, 99);
  // With no scenes the upper bound wraps round to the largest size_t, so this must not be drawn
  // from; the test for empty scenes below sees to that.
  std::uniform_int_distribution<size_t> scene(0, scenes.size() - 1);
  std::uniform_real_distribution<double> dragSeconds(0.05, 1.0), waitSeconds(0.05, 3.0);
  const auto point = [&] { return std::to_string(x(rng)) + " " + std::to_string(y(rng)); };

  std::ostringstream out;
  out << std::fixed << std::setprecision(2);
  for (int i = 0; i < commands; ++i) {
    const int p = percent(rng);
    if (p < 35) {
      out << "tap " << point();
    } else if (p < 50) {
      const std::string from = point();
      out << "drag " << from << " " << point() << " " << dragSeconds(rng);
    } else if (p < 55) {
      out << "press " << point();
    } else if (p < 60) {
      out << "move " << point();
    } else if (p < 65) {
      out << "release";
    } else if (p < 75) {
      out << "wait " << waitSeconds(rng);
    } else if (p < 85) {
      out << "frames " << frames(rng);
    } else if (p < 93) {
      out << "key back";
    } else if (p < 97 && !scenes.empty()) {
      out << "scene " << scenes[scene(rng)];
    } else {
      // Takes 97 to 99, and 93 to 96 too when there are no scenes.
      out << "frames 1";
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace pw::monkey
