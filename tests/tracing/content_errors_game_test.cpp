// The game binary on tracing content with faults: each is printed once on stderr, naming its
// file, line and field, without --verbose; the entries without faults are still traced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_game.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {
namespace fs = std::filesystem;

// Replaces the line that starts with `start`; returns its number.
int ReplaceLine(const fs::path& file, const std::string& start, const std::string& with) {
  std::ifstream in(file);
  std::string text, line;
  int number = 0, found = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!found && line.rfind(start, 0) == 0) {
      found = number;
      line = with;
    }
    text += line + "\n";
  }
  in.close();
  std::ofstream(file) << text;
  return found;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(TracingContentErrors, AreSaidOnceOnStderrAndTheRestIsTraced) {
  ScratchDir dir;
  const fs::path content = dir.path() / "content";
  fs::copy(PIPWICK_CONTENT_DIR, content, fs::copy_options::recursive);
  const int glyphLine = ReplaceLine(content / "tracing/glyphs.txt", "A 8:", "A 8: arc 4 4 nan 90 360");
  const int clipLine = ReplaceLine(content / "tracing/capitals.txt", "B ", "B emoji:26BD voice/no_such_clip");
  ASSERT_GT(glyphLine, 0);
  ASSERT_GT(clipLine, 0);
  const fs::path script = dir.path() / "trace.play";
  // Without "A" the list begins at "B", kept without its spoken name; "C" is traced whole.
  std::ofstream(script) << "wait 5\ntrace-shape 0.4\nexpect-log \"OnShapeComplete\"\n";  // after the intro
  const GameRun run = RunGame("--headless --seed 1 --trace capitals:1 --content " + content.string() +
                              " --data-dir " + (dir.path() / "data").string() + " --script " + script.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string errors[] = {
      "tracing/glyphs.txt:" + std::to_string(glyphLine) + ": glyph 'A', stroke 1 radius: \"nan\" is not a number",
      "tracing/capitals.txt:" + std::to_string(clipLine - 1) +
          ": entry \"A\", glyphs: tracing/glyphs.txt: there is no glyph 'A'",
      "tracing/capitals.txt:" + std::to_string(clipLine) + ": entry \"B\", clip: ",
  };
  for (const std::string& error : errors) EXPECT_EQ(Occurrences(run.output, error), 1u) << error << "\n" << run.output;
}

}  // namespace
}  // namespace pw::test
