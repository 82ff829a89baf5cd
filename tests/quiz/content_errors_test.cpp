// Broken scene data of a quiz game: the scene is refused when it loads, with an error naming the
// file, the object, the type and the field.
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "quiz/quiz_test.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {

using nlohmann::json;

// One way to damage a scene file, with the complaint expected for it. ExpectRefused copies the
// content, finds the component through ComponentAt, lets breakIt edit its JSON in place, writes
// the file back and loads the scene in a fresh engine. The fault text starts at the field's name,
// because ExpectRefused puts the file, object, type and a dot in front of it. The tests below are
// tables of such cases, one or more per game, and a case passes only if the load throws and leaves
// no scene active.
struct Break {
  const char* object;  // the path of the object whose component is broken
  const char* type;
  std::function<void(json& component)> breakIt;
  std::string fault;  // as the error lists it, after "FILE: OBJECT: "
};

// The component of that type on the object at that path of a scene file's tree.
json& ComponentAt(json& scene, const std::string& path, const std::string& type) {
  // Walks the path one name at a time, going down through the children. The path must begin with a
  // slash and name at least one object. The returned reference points into the tree, so an edit
  // through it changes what is written back later.
  json* objects = &scene["objects"];
  json* found = nullptr;
  // Starts behind the leading slash: /Canvas/Panels gives Canvas from position 1, then Panels from
  // position 8.
  size_t from = 1;
  while (from <= path.size()) {
    size_t to = path.find('/', from);
    std::string name = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
    found = nullptr;
    // Does not stop at the first match, so among siblings of the same name the last one is taken.
    for (json& o : *objects)
      if (o["name"] == name) found = &o;
    // A mistyped path in a case ends the test with an error here, instead of breaking nothing and
    // blaming the loader.
    if (!found) throw std::runtime_error("no object " + path);
    if (to == std::string::npos) break;
    // For an object without children, the brackets add a null entry. A loop over null runs zero
    // times, so the next name ends in the throw above.
    objects = &(*found)["children"];
    from = to + 1;
  }
  for (json& c : (*found)["components"])
    if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + path);
}

class QuizContent : public QuizTest {
 protected:
  // Loads a copy of the game's scene with one thing broken at a time: each load is refused
  // with an error that lists the fault.
  void ExpectRefused(const std::string& scene, const std::vector<Break>& cases) {
    const std::string file = "scenes/" + scene + ".json";
    for (const Break& c : cases) {
      SCOPED_TRACE(c.fault);
      // Each case gets its own full copy of the content, so its break is the only one and the
      // shipped files stay untouched.
      ScratchDir copy;
      std::filesystem::copy(PIPWICK_CONTENT_DIR, copy.path(), std::filesystem::copy_options::recursive);
      json data = json::parse(std::ifstream(copy.path() / file));
      c.breakIt(ComponentAt(data, c.object, c.type));
      // The temporary stream is closed at the end of this statement, so the whole file is on disk
      // before the engine reads it.
      std::ofstream(copy.path() / file) << data.dump();
      // The old engine has to go first, as the new one must run on this copy. Being new, it has no
      // scene from an earlier case that could be mistaken for an active one.
      engine.reset();
      StartEngine(std::make_unique<HeadlessBackend>(HeadlessOptions{}), copy.path().string());
      // Stays empty if the load succeeds, so the search below then fails and the case is reported.
      // Other exception types are not caught here.
      std::string error;
      try {
        engine->LoadSceneNow(scene);
      } catch (const SceneFileError& e) {
        error = e.what();
      }
      // For example scenes/Comparison1.json: /Game: Concept1_Com.FruitTxt is not set.
      const std::string line = file + ": " + c.object + ": " + c.type + "." + c.fault;
      // A search, not an equality, because the error may list further faults that follow from the
      // same break.
      EXPECT_NE(error.find(line), std::string::npos) << error;
      EXPECT_EQ(engine->activeScene(), nullptr);
    }
  }
};

TEST_F(QuizContent, ComparisonGame1IsRefusedNamingTheBrokenField) {
  const char* game = "/Game";
  const char* type = "Concept1_Com";
  // An index list is checked against the lists it points into: removing entry 11 of twelve leaves
  // indexes 0 to 10, so the 11 in QuizNo no longer fits. A field set to null and a field left out
  // altogether give the same complaint. The last three cases break helper components on other
  // objects, which are checked as well.
  ExpectRefused("Comparison1", {
      {game, type, [](json& g) { g["QuizNo"] = {0, 1, 2}; }, "QuizNo has 3 entries, fewer than TotalQuiz (10)"},
      {game, type, [](json& g) { g["Large_Fruits"].erase(11); },
       "QuizNo[11] is 11, not an index of Large_Fruits (11 entries)"},
      {game, type, [](json& g) { g["QuizNo"][2] = 40; }, "QuizNo[2] is 40, not an index of Small_Fruits (12 entries)"},
      {game, type, [](json& g) { g["FruitsSFX"].erase(g["FruitsSFX"].begin() + 5, g["FruitsSFX"].end()); },
       "QuizNo[5] is 5, not an index of FruitsSFX (5 entries)"},
      {game, type, [](json& g) { g["Pos2"][1] = 7; }, "Pos2[1] is 7, not a slot of Pos (3 entries)"},
      {game, type, [](json& g) { g["FruitsObj2"].erase(2); }, "FruitsObj2 has 2 entries, not 3"},
      {game, type, [](json& g) { g["FruitTxt"] = nullptr; }, "FruitTxt is not set"},
      {game, type, [](json& g) { g["Small_Fruits"][0] = nullptr; }, "Small_Fruits[0] is not set"},
      {game, type, [](json& g) { g.erase("Hands"); }, "Hands is not set"},
      {"/DDM", "DragDropManager", [](json& m) { m.erase("SecondCanvas"); }, "SecondCanvas is not set"},
      {"/Canvas/Panels/PanelM/Body", "SetHighlight", [](json& h) { h["Pivot"] = nullptr; }, "Pivot is not set"},
      {"/Canvas/Panels/PanelL/Body/Inside", "OnObjects", [](json& o) { o["Objects"] = json::array(); },
       "Objects is empty"},
  });
}

TEST_F(QuizContent, ComparisonGame2IsRefusedNamingTheBrokenField) {
  const char* game = "/Game";
  const char* type = "Concept2_Com";
  // The last entry of FruitsSFX may not be reached through QuizNo, and the message leaves it out
  // of the count: erase(12) removes one of 13 entries, 12 remain, and 11 are reported. Taking an
  // entry from the middle of Medium_Fruits shows that the length matters, not which entry is gone.
  ExpectRefused("Comparison2", {
      {game, type, [](json& g) { g["FruitsSFX"].erase(12); },
       "QuizNo[11] is 11, not an index of FruitsSFX but its last entry (11 entries)"},
      {game, type, [](json& g) { g["Medium_Fruits"].erase(3); }, "QuizNo[11] is 11, not an index of Medium_Fruits (11 entries)"},
      {game, type, [](json& g) { g["FruitsObj"].erase(0); }, "FruitsObj has 2 entries, not 3"},
      {game, type, [](json& g) { g.erase("RedPaddle"); }, "RedPaddle is not set"},
      {game, type, [](json& g) { g["Obj"] = json::array(); }, "Obj is empty"},
      {game, type, [](json& g) { g.erase("DropArea"); }, "DropArea is not set"},
  });
}

TEST_F(QuizContent, ComparisonGame3IsRefusedNamingTheBrokenField) {
  const char* game = "/Game";
  const char* type = "Concept3_Com";
  // Ten quizzes are one too few here, matching the restart, which counts CurrentQuiz up to 10
  // before it wraps. The values {0, 1, 1} have the right length but repeat 1 and lack 2. The last
  // case breaks the game-over component, which sits on the same object as the game.
  ExpectRefused("Comparison3", {
      {game, type, [](json& g) { g["QuizNo"] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }, "QuizNo has 10 entries, not at least 11"},
      {game, type, [](json& g) { g["_Values"] = {0, 1, 1}; }, "_Values is not an order of the sizes 0, 1 and 2"},
      {game, type, [](json& g) { g["DummyObjs"].erase(2); }, "DummyObjs has 2 entries, not 3"},
      {game, type, [](json& g) { g.erase("Taraju"); }, "Taraju is not set"},
      {game, "Gameover_Com3", [](json& g) { g["Balls"].erase(2); }, "Balls has 2 entries, not at least 3"},
  });
}

TEST_F(QuizContent, CountingGame1IsRefusedNamingTheBrokenField) {
  const char* game = "/Game";
  const char* type = "Concept1_count";
  // The values 0 and 11 lie just outside the two ends of the range. CountingSp must have exactly
  // ten entries, whereas NumbersSFX may have more, and each loses its tenth here. The -1 tries the
  // lower end of an index.
  ExpectRefused("Counting1", {
      {game, type, [](json& g) { g["Numbers"][4] = 11; }, "Numbers[4] is 11, not within 1..10"},
      {game, type, [](json& g) { g["Numbers"][0] = 0; }, "Numbers[0] is 0, not within 1..10"},
      {game, type, [](json& g) { g["CountingSp"].erase(9); }, "CountingSp has 9 entries, not 10"},
      {game, type, [](json& g) { g["NumbersSFX"].erase(9); }, "NumbersSFX has 9 entries, not at least 10"},
      {game, type, [](json& g) { g["QuizNo"][1] = -1; }, "QuizNo[1] is -1, not an index of Numbers"},
      {game, type, [](json& g) { g["OptionTxt"].erase(2); }, "OptionTxt has 2 entries, not 3"},
      {game, type, [](json& g) { g["RightHand"] = nullptr; }, "RightHand is not set"},
      {game, type, [](json& g) { g.erase("source"); }, "source is not set"},
  });
}

TEST_F(QuizContent, MatchingGamesAreRefusedNamingTheBrokenField) {
  const char* game = "/Game";
  // Every question takes three entries of QuizNo, so ten questions need 30 and removing one leaves
  // 29.
  ExpectRefused("Matching1", {
      {game, "Concept2_match", [](json& g) { g["QuizNo"].erase(20); },
       "QuizNo has 29 entries, fewer than 3 for each of TotalQuiz (10)"},
      {game, "Concept2_match", [](json& g) { g["DropPanels"].erase(2); }, "DropPanels has 2 entries, not 3"},
      {game, "Concept2_match", [](json& g) { g.erase("DragPosStart"); }, "DragPosStart is not set"},
      {game, "Concept2_match", [](json& g) { g.erase("Hands"); }, "Hands is not set"},
  });
  ExpectRefused("Matching2", {
      {game, "Concept2_match2", [](json& g) { g["QuizNo"][4] = 9; }, "QuizNo[4] is 9, not an index of FrontImages (6 entries)"},
      {game, "Concept2_match2", [](json& g) { g["FruitsObj"].erase(11); }, "FruitsObj has 11 entries, not 12"},
  });
  // A build may not repeat within the questions played: {0, 2, 0} uses build 0 twice among three.
  // GameChances is bounded by the number of parts of its build, so 9 is too many for 4.
  ExpectRefused("Matching3", {
      {game, "Concept2_match3", [](json& g) { g["QuizNo"] = {0, 2, 0}; },
       "QuizNo[0] is 0, a build that comes twice among the first TotalQuiz (3)"},
      {game, "Concept2_match3", [](json& g) { g["GameChances"][1] = 9; },
       "GameChances[1] is 9, not between 1 and the build's 4 parts"},
      {"/Canvas/Parts/CarParts", "DetectPosBottom", [](json& d) { d["Pos2"][0] = 7; },
       "Pos2[0] is 7, not a slot of Pos (3 entries)"},
  });
}

}  // namespace
}  // namespace pw::test
