// The drop checks by game type, and the pictures a right drop reveals in a panel.
#include "quiz/comparison/concept3_com.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

class DropChecks : public QuizTest {
 protected:
  // The base SetUp runs first, then the engine is started here, because the test bodies call
  // engine->CreateObject and the Panel and Picture helpers without starting it themselves.
  void SetUp() override {
    QuizTest::SetUp();
    StartEngine();
  }
};

// One drop of a picture on a panel, with the game type whose rule is to judge it. The panel's id
// is what the key in the picture's name is compared with.
struct KeyCase {
  int gameType;
  std::string panelId, picture;
  bool fits;
  std::string objectName;  // ObjectType.ObjectName after the check ("-": unchanged)
};

// A picture's name is cut at two places: "Big-Red-L" gives the name "Big" and the key "L", and
// "Red" plays no part. A fitting drop stores the name in ObjectType::ObjectName, while a refused
// one must leave that static as it was.
TEST_F(DropChecks, CheckObjectComparesTheKeyAfterTheLastDash) {
  const KeyCase cases[] = {
      {1, "S", "Apple-S", true, "Apple"},
      {1, "M", "Apple-S", false, "-"},
      {2, "L", "Big-Red-L", true, "Big"},      // name before the first dash, key after the last
      {4, "Pear", "Pear", true, "Pear"},       // no dash: the whole name is both
      {1, "s", "Apple-S", false, "-"},         // case counts
      {1, "", "Apple-", true, "Apple"},        // an empty key is a key
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.panelId + " / " + c.picture);
    // GameType is static and outlives a case, so each pass sets it again before the check reads
    // it.
    DropLogic::GameType = c.gameType;
    // The marker "-" replaces the name stored by the case before. Without it a refused "Apple-S"
    // could not be told from one that wrongly stored "Apple" again.
    ObjectType::ObjectName = "-";
    EXPECT_EQ(DropLogic::CheckObject(&Panel(c.panelId), &Picture("Fruit", c.picture)), c.fits);
    EXPECT_EQ(ObjectType::ObjectName, c.objectName);
  }
}

// The key "S" matches the panel, so under type 1 the hidden panel alone accounts for the refusal.
TEST_F(DropChecks, EveryCheckRefusesAHiddenOrMissingPanel) {
  GameObject& panel = Panel("S");
  panel.AddChild(std::make_unique<GameObject>("Place"));
  panel.SetActive(false);
  GameObject& fruit = Picture("Fruit", "Apple-S");
  // Types 1, 3 and 10 lead to three different rules: the plain key, the balance and the slots. A
  // hidden panel has to be refused under each.
  for (int type : {1, 3, 10}) {
    DropLogic::GameType = type;
    EXPECT_FALSE(DropLogic::CheckObject(&panel, &fruit)) << type;
  }
  EXPECT_FALSE(DropLogic::CheckObject2(&panel, &fruit));
  EXPECT_FALSE(DropLogic::CheckObject3(&panel, &fruit));
  // GameType is still 10 here, left by the last pass of the loop, so the null panel is tried under
  // the slot rule.
  EXPECT_FALSE(DropLogic::CheckObject(nullptr, &fruit));
}

struct BalanceCase {
  std::string panelId, key;
  bool fits;
  std::string trigger;
};

// With the ids ordered S, M, L, a panel below the key gives WrongLeft and one above it gives
// WrongRight: panel S with key M is WrongLeft, panel L with key M is WrongRight. A fit leaves
// Trigger alone, as does an id outside the three.
TEST_F(DropChecks, BalanceRulesChooseTheWrongAnimation) {
  DropLogic::GameType = 3;
  const BalanceCase cases[] = {
      {"M", "M", true, "before"},      {"S", "M", false, "WrongLeft"},  {"L", "M", false, "WrongRight"},
      {"M", "S", false, "WrongRight"}, {"M", "L", false, "WrongLeft"},  {"L", "S", false, "WrongRight"},
      {"S", "L", false, "WrongLeft"},  {"X", "S", false, "before"},     // no such panel: unchanged
  };
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.panelId + " / " + c.key);
    // Trigger is static too, so a known value goes in first to show the cases where the check must
    // not write it.
    Concept3_Com::Trigger = "before";
    EXPECT_EQ(DropLogic::CheckObject(&Panel(c.panelId), &Picture("Weight", "Box-" + c.key)), c.fits);
    EXPECT_EQ(Concept3_Com::Trigger, c.trigger);
  }
}

struct SlotCase {
  std::string firstObject;  // picture of the manager's first object
  int shownSlot;            // the panel's child already shown (-1: none)
  std::string key;
  bool fits;
};

// The picture of the manager's first object decides which slot has to be free: slot 0 for "Asset
// 23", 1 for "Asset 22", 2 for "Asset 21" and 0 for "Other". So "Asset 22-L" is accepted with slot
// 0 shown and refused with slot 1 shown. A free slot does not help a wrong key: "S" on panel "L"
// is refused with all three hidden.
TEST_F(DropChecks, SlotRuleRefusesAnOccupiedSlot) {
  DropLogic::GameType = 10;
  const SlotCase cases[] = {
      {"Asset 23-L", -1, "L", true},  {"Asset 23-L", 0, "L", false}, {"Asset 22-L", 0, "L", true},
      {"Asset 22-L", 1, "L", false},  {"Asset 21-L", 2, "L", false}, {"Other-L", 0, "L", false},
      {"Other-L", 1, "L", true},      {"Asset 23-L", -1, "S", false},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.firstObject + " " + std::to_string(c.shownSlot) + " " + c.key);
    GameObject* managerObject = engine->CreateObject("DDM");
    auto* manager = managerObject->AddComponent<DragDropManager>();
    GameObject& first = Picture("First", c.firstObject);
    // The rule looks at the first entry of AllObjects, so this picture must be the first one
    // pushed.
    manager->AllObjects.push_back(first.AddComponent<ObjectSettings>());
    GameObject& panel = Panel("L");
    GameObject* inside = engine->CreateObject("Inside", &panel);
    auto* revealed = inside->AddComponent<OnObjects>();
    // At most one slot is shown. With shownSlot at -1 no index matches and all three stay hidden.
    for (int i = 0; i < 3; ++i) engine->CreateObject("Slot" + std::to_string(i), inside)->SetActive(i == c.shownSlot);
    // The panel's ObjectType links to the component whose object holds the slots, and the dragged
    // object's DropLogic links to the manager. The check is given just the two objects, so both
    // links have to be set before it runs.
    panel.GetComponent<ObjectType>()->Allobjects = revealed;
    GameObject& dragged = Picture("Dragged", "Box-" + c.key);
    dragged.AddComponent<DropLogic>()->DDM = manager;
    EXPECT_EQ(DropLogic::CheckObject(&panel, &dragged), c.fits);
    engine->DestroyImmediate(managerObject);
  }
}

struct PairCase {
  std::string place, dragged;
  bool placeShown;
  bool fits;
};

// Equal names fit, and so do c1 with c2 and h2 with h3, whichever of the two is the place. Names
// from different pairs, such as c1 and h2, do not. A place that is already shown counts as filled
// and refuses even a matching piece.
TEST_F(DropChecks, CheckObject2MatchesPairsIntoAnEmptyPlace) {
  const PairCase cases[] = {
      {"car", "car", false, true}, {"car", "car", true, false},  {"c1", "c2", false, true},
      {"c2", "c1", false, true},   {"h2", "h3", false, true},    {"h3", "h2", false, true},
      {"c1", "h2", false, false},  {"h3", "c2", false, false},   {"car", "bus", false, false},
      {"c1", "c2", true, false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.place + " / " + c.dragged);
    GameObject* panel = engine->CreateObject("Frame");
    Picture("Place", c.place, panel).SetActive(c.placeShown);
    EXPECT_EQ(DropLogic::CheckObject2(panel, &Picture("Piece", c.dragged)), c.fits);
  }
  GameObject* empty = engine->CreateObject("Empty");
  EXPECT_FALSE(DropLogic::CheckObject2(empty, &Picture("Piece", "car")));  // no place at all
  GameObject* panel = engine->CreateObject("Frame");
  Picture("Place", "", panel).SetActive(false);
  EXPECT_FALSE(DropLogic::CheckObject2(panel, &Picture("Piece", "")));  // a piece without a picture
}

// The expected picture is reached through the panel's ObjectType: InnerObject, then its first
// child. The panel's own id "V" has no part in the match.
TEST_F(DropChecks, CheckObject3ComparesWithTheInnerObjectsFirstChild) {
  GameObject& vase = Panel("V");
  GameObject* inner = engine->CreateObject("Inner", &vase);
  Picture("Expected", "rose", inner);
  vase.GetComponent<ObjectType>()->InnerObject = inner;
  EXPECT_TRUE(DropLogic::CheckObject3(&vase, &Picture("Flower", "rose")));
  EXPECT_FALSE(DropLogic::CheckObject3(&vase, &Picture("Flower", "tulip")));
}

class RevealedPictures : public DropChecks {
 protected:
  // Builds `count` hidden objects, each with `childrenEach` hidden parts. Object 1 is named
  // "Fruit1" but its picture is "Fruit1-S", so a search by name and one by picture cannot be
  // mistaken for each other.
  OnObjects& Revealed(int count, int childrenEach = 0) {
    GameObject* holder = engine->CreateObject("Inside");
    auto* on = holder->AddComponent<OnObjects>();
    for (int i = 0; i < count; ++i) {
      GameObject& o = Picture("Fruit" + std::to_string(i), "Fruit" + std::to_string(i) + "-S", holder);
      o.SetActive(false);
      for (int k = 0; k < childrenEach; ++k) engine->CreateObject("Part" + std::to_string(k), &o)->SetActive(false);
      on->Objects.push_back(&o);
    }
    return *on;
  }
  // Gives one digit for each object in list order, so "010" means that just the second is switched
  // on.
  static std::string ShownOnes(const OnObjects& on) {
    std::string out;
    for (const auto& o : on.Objects) out += o->activeSelf() ? "1" : "0";
    return out;
  }
};

// Reveals add up: after "010", showing the third object gives "011", and the second stays on until
// OffOldSprites hides them all. An unknown name changes nothing.
TEST_F(RevealedPictures, ByNameByPictureAndAllOff) {
  OnObjects& on = Revealed(3);
  on.OnTheObject("Nobody");
  EXPECT_EQ(ShownOnes(on), "000");
  on.OnTheObject("Fruit1");
  EXPECT_EQ(ShownOnes(on), "010");
  on.OnTheObject_2("Fruit2-S");
  EXPECT_EQ(ShownOnes(on), "011");
  on.OffOldSprites();
  EXPECT_EQ(ShownOnes(on), "000");
}

TEST_F(RevealedPictures, OnTheObject2ShowsTheNextHiddenPartUpToTen) {
  OnObjects& on = Revealed(1, 11);
  GameObject& o = *on.Objects[0];
  // The number passed does not pick the part: the calls with 99 and with 0 each show the next
  // hidden one, which leaves parts 0 and 1 on and part 2 off.
  on.OnTheObject2("Fruit0", 99);
  on.OnTheObject2("Fruit0", 0);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_TRUE(o.GetChild(0)->activeSelf());
  EXPECT_TRUE(o.GetChild(1)->activeSelf());
  EXPECT_FALSE(o.GetChild(2)->activeSelf());
  // Two calls came before, so these twelve make fourteen, more than the eleven parts. Part 10
  // would be on by now if it were counted.
  for (int i = 0; i < 12; ++i) on.OnTheObject2("Fruit0", 0);
  EXPECT_FALSE(o.GetChild(10)->activeSelf());  // only the first ten are counted
}

}  // namespace
}  // namespace pw::test
