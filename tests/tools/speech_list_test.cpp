/*
 * Passes literal texts to parse_speech_list and checks both outcomes: the entries it returns for
 * good text, in the order written, and the exact runtime_error message for bad text. The content
 * arrives as a string, so no file has to exist; the second argument is the name that the messages
 * begin with.
 */
#include "speech_list.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace pw::synth {
namespace {

TEST(SpeechList, ReadsIdsAndTextsSkippingCommentsAndBlankLines) {
  const auto lines = parse_speech_list(
      "# a comment\n"
      "\n"
      "letter_a = A\n"
      "  prompt_lets_play=Let's play!  \r\n"
      "\t# an indented comment\n"
      "number_100 = one hundred\n"
      "sum_2_2 = two plus two = four",
      "list.txt");

  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].id, "letter_a");
  EXPECT_EQ(lines[0].text, "A");
  EXPECT_EQ(lines[1].id, "prompt_lets_play");
  // The source line ends in two spaces and a carriage return, so both must be trimmed while the
  // inner space stays.
  EXPECT_EQ(lines[1].text, "Let's play!");
  EXPECT_EQ(lines[2].text, "one hundred");
  EXPECT_EQ(lines[3].id, "sum_2_2");
  // Only the first equals sign separates id from text; later ones belong to the text.
  EXPECT_EQ(lines[3].text, "two plus two = four");
}

TEST(SpeechList, ReportsTheLineOfEachMistake) {
  struct Case {
    const char* content;
    const char* expected;
  };
  const Case cases[] = {
      {"# ok\nletter_a A\n", "list.txt:2: expected `id = text`"},
      {"Letter_A = A\n", "list.txt:1: id `Letter_A` is not lower_snake_case"},
      {"letter a = A\n", "list.txt:1: id `letter a` is not lower_snake_case"},
      {"letter__a = A\n", "list.txt:1: id `letter__a` is not lower_snake_case"},
      {"_letter_a = A\n", "list.txt:1: id `_letter_a` is not lower_snake_case"},
      {"letter_a_ = A\n", "list.txt:1: id `letter_a_` is not lower_snake_case"},
      {"../evil = A\n", "list.txt:1: id `../evil` is not lower_snake_case"},
      {" = A\n", "list.txt:1: id `` is not lower_snake_case"},
      {"letter_a =  \n", "list.txt:1: nothing to say for `letter_a`"},
      {"letter_a = A\n\nletter_a = B\n", "list.txt:3: id `letter_a` is used twice"},
  };
  for (const Case& c : cases) {
    try {
      parse_speech_list(c.content, "list.txt");
      ADD_FAILURE() << "accepted: " << c.content;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
}

}  // namespace
}  // namespace pw::synth
