// Broken scene data of a quiz game: an error naming the game's object and the field, and no
// question built from it.
#include <functional>

#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

template <class Game>
struct Break {
  const char* expected;  // in the error, beside the game's object
  std::function<void(Game&)> breakIt;
};

class QuizContent : public QuizTest {
 protected:
  // Loads the game with one thing broken at a time: each start logs an error naming the game's
  // object and what is wrong, and builds no question.
  template <class Game>
  void ExpectErrors(const char* scene, const std::string& object, const std::vector<Break<Game>>& cases) {
    for (const Break<Game>& c : cases) {
      SCOPED_TRACE(c.expected);
      Debug::Clear();
      Switches(0, 0, 1);
      Load(scene);
      c.breakIt(Script<Game>());
      RunTo(0.5);
      std::string errors = Problems();
      EXPECT_NE(errors.find(object), std::string::npos) << errors;
      EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
      EXPECT_EQ(Script<Game>().CurrentQuiz, 0);
    }
  }
};

TEST_F(QuizContent, ComparisonGame1NamesTheBrokenField) {
  ExpectErrors<Concept1_Com>("Comparison1", "/Game (Concept1_Com): ", {
      {"QuizNo has 3 entries", [](Concept1_Com& g) { g.QuizNo.resize(3); }},
      {"Large_Fruits", [](Concept1_Com& g) { g.Large_Fruits.pop_back(); }},
      {"QuizNo entry 2 (40)", [](Concept1_Com& g) { g.QuizNo[2] = 40; }},
      {"FruitsSFX", [](Concept1_Com& g) { g.FruitsSFX.resize(5); }},
      {"Pos2 entry 1 (7)", [](Concept1_Com& g) { g.Pos2[1] = 7; }},
      {"FruitsObj2", [](Concept1_Com& g) { g.FruitsObj2.pop_back(); }},
      {"FruitTxt", [](Concept1_Com& g) { g.FruitTxt = nullptr; }},
  });
}

TEST_F(QuizContent, CountingGame1NamesTheBrokenField) {
  ExpectErrors<Concept1_count>("Counting1", "/Game (Concept1_count): ", {
      {"Numbers entry 4 (11)", [](Concept1_count& g) { g.Numbers[4] = 11; }},
      {"Numbers entry 0 (0)", [](Concept1_count& g) { g.Numbers[0] = 0; }},
      {"CountingSp", [](Concept1_count& g) { g.CountingSp.pop_back(); }},
      {"NumbersSFX", [](Concept1_count& g) { g.NumbersSFX.resize(9); }},
      {"QuizNo entry 1", [](Concept1_count& g) { g.QuizNo[1] = -1; }},
      {"OptionTxt", [](Concept1_count& g) { g.OptionTxt.pop_back(); }},
  });
}

}  // namespace
}  // namespace pw::test
