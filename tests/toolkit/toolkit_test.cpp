// The panel toolkit on a small canvas built in code: the model's start-up, saved positions, the
// drag, the drop hand-over and the highlights.
#include "platform/ui/camera.h"
#include "quiz/quiz_test.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/panel_settings.h"
#include "toolkit/set_highlight.h"

namespace pw::test {
namespace {

// Screen and canvas coincide: the overlay canvas of 1920 x 1080 at scale 1, so world
// positions are screen pixels.
class Toolkit : public QuizTest {
 protected:
  // Builds the scene anew for each test but runs no frame. The engine must be started before
  // anything is created, and the manager needs both canvases before the first tick. Tests then
  // fill AllPanels and AllObjects through the helpers below and call Begin.
  void SetUp() override {
    QuizTest::SetUp();
    StartEngine();
    Switches(0, 0, 0);
    canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
    canvas->AddComponent<Canvas>();
    dragLayer = engine->CreateObject("DragLayer", canvas);
    dragLayer->AddComponent<RectTransform>();
    dragLayer->AddComponent<Canvas>();
    manager = engine->CreateObject("DDM")->AddComponent<DragDropManager>();
    manager->FirstCanvas = canvas->GetComponent<Canvas>();
    manager->SecondCanvas = dragLayer->GetComponent<Canvas>();
  }

  // The count of panels already listed goes into the object's name, so two panels with the same id
  // still get distinct names: the first "S" is PanelS0, the second PanelS1. The hand-over test
  // expects that name in its error texts. The panel's Id and the ObjectType's ID are set to the
  // same string.
  PanelSettings& AddPanel(const std::string& id, Vec2 screen, Vec2 size = {300, 300}) {
    GameObject* o = engine->CreateObject("Panel" + id + std::to_string(manager->AllPanels.size()), canvas);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->SetPosition({screen.x, screen.y, 0});
    auto* panel = o->AddComponent<PanelSettings>();
    panel->Id = id;
    o->AddComponent<ObjectType>()->ID = id;
    manager->AllPanels.push_back(panel);
    return *panel;
  }

  // The id names the object and its settings, while the key only enters the picture name,
  // "Fruit-S" by default. A drop is matched by that key: a "fruit" object with key S is taken by
  // panel "S" and refused by panel "M". Objects are listed in the order of the calls, which
  // decides ties in OrderObjects.
  ObjectSettings& AddObject(const std::string& id, Vec2 screen, GameObject* parent = nullptr, const std::string& key = "S") {
    GameObject& o = Picture(id, "Fruit-" + key, parent ? parent : canvas);
    o.GetComponent<RectTransform>()->sizeDelta = {100, 100};
    o.SetPosition({screen.x, screen.y, 0});
    auto* settings = o.AddComponent<ObjectSettings>();
    settings->Id = id;
    o.AddComponent<ObjectEvents>();
    o.AddComponent<DropLogic>();
    manager->AllObjects.push_back(settings);
    return *settings;
  }

  // A comparison-1 game to receive drops, kept from starting its own questions.
  Concept1_Com& ReceivingGame() {
    // Call this after the panels are added, since only those already in AllPanels are pointed at
    // the game, and before Begin, so that the game is disabled before its first frame. GameType is
    // static and selects which registered reactions receive the drop.
    auto* game = engine->CreateObject("Game")->AddComponent<Concept1_Com>();
    game->SetEnabled(false);
    for (const auto& p : manager->AllPanels) p->gameObject().GetComponent<ObjectType>()->concept1 = game;
    DropLogic::GameType = 1;
    return *game;
  }

  // Runs the first frame, after which the tests see the panels filled and saved positions applied.
  // Preferences, SaveStates and the layout must therefore be in place before this call.
  void Begin() {
    MarkStart();
    engine->Tick();
  }

  // Input is only seen by a tick, so each pointer change gets a frame of its own.
  void Press(Vec2 p) {
    engine->input().SetPointer(p, true);
    engine->Tick();
  }
  void Release(Vec2 p) {
    engine->input().SetPointer(p, false);
    engine->Tick();
  }
  // Seven frames in all: the press, five moves and the release at b. From (1500, 800) to (425,
  // 400) the moves land on (1285, 720), (1070, 640), (855, 560), (640, 480) and (425, 400). The
  // division is by a float, as whole numbers would leave the pointer at a until the last step.
  void DragBetween(Vec2 a, Vec2 b) {
    Press(a);
    for (int i = 1; i <= 5; ++i) {
      engine->input().SetPointer(a + (b - a) * (i / 5.f), true);
      engine->Tick();
    }
    Release(b);
  }

  // Each id is followed by a space, the last one too, so the expected strings end in a space.
  static std::string Ids(const std::vector<Ref<ObjectSettings>>& list) {
    std::string out;
    for (const auto& o : list) out += o->Id + " ";
    return out;
  }

  // SetUp assigns these three again each time it runs, so pointers taken from them must not be
  // carried across a second SetUp in the same test.
  GameObject* canvas = nullptr;
  GameObject* dragLayer = nullptr;
  DragDropManager* manager = nullptr;
};

TEST_F(Toolkit, ObjectsAreOrderedBySiblingIndexLaterFirstOnTies) {
  GameObject* row = engine->CreateObject("Row", canvas);
  GameObject* other = engine->CreateObject("Other", canvas);
  ObjectSettings& a = AddObject("a", {100, 900}, row);
  ObjectSettings& b = AddObject("b", {200, 900}, row);
  ObjectSettings& c = AddObject("c", {300, 900}, row);
  // The list order a, b, c differs from the sibling order b (0), c (1), a (2), so the result can
  // only come from the indices.
  a.gameObject().SetSiblingIndex(2);
  b.gameObject().SetSiblingIndex(0);
  c.gameObject().SetSiblingIndex(1);
  manager->AllObjects = {&a, &b, &c};
  manager->OrderObjects();
  EXPECT_EQ(Ids(manager->ObjectsOrder), "b c a ");

  // x and y are each the only child of their parent, so both have index 0, and y, the later in
  // AllObjects, is expected first.
  ObjectSettings& x = AddObject("x", {400, 900}, other);
  GameObject* third = engine->CreateObject("Third", canvas);
  ObjectSettings& y = AddObject("y", {500, 900}, third);
  manager->AllObjects = {&x, &y};
  // Cleared so that ids from the first ordering cannot appear in the second result.
  manager->ObjectsOrder.clear();
  manager->OrderObjects();
  EXPECT_EQ(Ids(manager->ObjectsOrder), "y x ");
}

TEST_F(Toolkit, ObjectsPlacedInPanelsStartThereAndLookupsFindThem) {
  AddPanel("A", {400, 400});
  AddPanel("B", {500, 400});  // overlaps A
  // At x 450 the object is 50 away from both panel positions, and the panels are 300 wide, so it
  // lies in both.
  ObjectSettings& inside = AddObject("in", {450, 400});
  inside.ScaleOnDropped = true;
  inside.DropScale = {0.5f, 0.5f, 1};
  ObjectSettings& outside = AddObject("out", {1500, 900});
  Begin();
  EXPECT_TRUE(inside.Dropped);
  EXPECT_TRUE(inside.DefaultPanel);
  EXPECT_EQ(inside.gameObject().localScale(), (Vec3{0.5f, 0.5f, 1}));
  // IdManager has one entry for each panel, in the order of AllPanels, holding the id of the
  // object placed there or an empty string.
  EXPECT_EQ(manager->IdManager, (std::vector<std::string>{"in", "in"}));  // entered into both
  EXPECT_FALSE(outside.Dropped);
  EXPECT_EQ(DragDropManager::GetPanelObject("A"), "in");
  EXPECT_EQ(DragDropManager::GetPanelObject("Z"), "");
  EXPECT_EQ(DragDropManager::GetObjectPanel("in"), "B");  // the last panel wins
  EXPECT_EQ(DragDropManager::GetObjectPanel("out"), "");
  EXPECT_TRUE(DragDropManager::GetPanelObjects("Z").empty());
}

TEST_F(Toolkit, ASavedPositionWinsOverTheSceneLayout) {
  manager->SaveStates = true;
  AddPanel("A", {400, 400});
  AddPanel("B", {1400, 400});
  ObjectSettings& o = AddObject("fruit", {400, 400});
  // Its empty id leaves nothing to build a preference key from; the error expected at the end
  // shows the empty name between the angle brackets.
  AddObject("", {1700, 900});
  // The keys are the object's id followed by X or Y. The scene puts the object in panel A at (400,
  // 400), while the saved point (1410, 390) lies in B, so an entry for B alone proves that the
  // saved position was applied before the panels were filled.
  prefs().SetFloat("fruitX", 1410);
  prefs().SetFloat("fruitY", 390);
  Begin();
  EXPECT_EQ(o.gameObject().position(), (Vec3{1410, 390, 0}));
  EXPECT_EQ(manager->IdManager, (std::vector<std::string>{"", "fruit"}));
  EXPECT_TRUE(o.Dropped);
  EXPECT_TRUE(Logged("Set the Id of <> Object to use save system with it!", LogLevel::Error));
}

TEST_F(Toolkit, MultiObjectPanelsReloadTheirStoredListsInSlotOrder) {
  manager->SaveStates = true;
  PanelSettings& basket = AddPanel("Basket", {400, 400});
  basket.ObjectReplacement = PanelSettings::ObjectReplace::MultiObjectMode;
  // All three start far from the basket, so those found in it can only have come from the stored
  // list.
  for (const char* id : {"a", "b", "c"}) AddObject(id, {1500, 900});
  // Slot 1 is left out on purpose: loading must go on past the gap, and the result closes up to a,
  // c.
  prefs().SetString("Basket&&0", "a");
  prefs().SetString("Basket&&2", "c");
  Begin();
  EXPECT_EQ(DragDropManager::GetPanelObjects("Basket"), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(DragDropManager::GetPanelObject("Basket"), "c");  // the last listed
  EXPECT_EQ(DragDropManager::GetObjectPanel("a"), "Basket");
}

TEST_F(Toolkit, ResetStoresTheFirstLayoutForTheNextStart) {
  manager->SaveStates = true;
  AddPanel("A", {400, 400});
  ObjectSettings& o = AddObject("fruit", {900, 800});
  Begin();
  // Moved directly, without a drag, into the panel. Reset must bring back the place the object had
  // at Begin, not the latest one, and write that to the preferences.
  o.gameObject().SetPosition({400, 400, 0});
  DragDropManager::Reset();
  EXPECT_EQ(o.gameObject().position(), (Vec3{900, 800, 0}));
  EXPECT_EQ(prefs().GetFloat("fruitX"), 900);
  EXPECT_EQ(prefs().GetFloat("fruitY"), 800);
  // One panel, so one entry, and it is empty because (900, 800) is outside the panel.
  EXPECT_EQ(manager->IdManager, std::vector<std::string>{""});
}

TEST_F(Toolkit, OverlappingPanelsAreBothHandedTheDrop) {
  AddPanel("S", {400, 400});
  AddPanel("S", {450, 400});
  ObjectSettings& o = AddObject("fruit", {1500, 800});
  Concept1_Com& game = ReceivingGame();
  Begin();
  // The release point is 25 from each panel's position, so both panels are hit and each one counts
  // a chance.
  DragBetween({1500, 800}, {425, 400});
  EXPECT_EQ(Concept1_Com::Chances, 2);
  EXPECT_TRUE(o.CheckStatus);
  EXPECT_FALSE(o.gameObject().activeSelf());  // hidden by the reaction, left where released
  EXPECT_EQ(o.gameObject().parent(), canvas);
  (void)game;
}

TEST_F(Toolkit, APanelListedTwiceInAllowedPanelsTakesTheDropTwice) {
  AddPanel("S", {400, 400});
  AddPanel("M", {1000, 400});
  ObjectSettings& o = AddObject("fruit", {1500, 800});
  o.FilterPanels = true;
  // The filter names the same panel twice, and each entry hands over the drop: one panel under the
  // pointer gives two chances.
  o.AllowedPanels = {"S", "S"};
  ReceivingGame();
  Begin();
  DragBetween({1500, 800}, {400, 400});
  EXPECT_EQ(Concept1_Com::Chances, 2);
}

TEST_F(Toolkit, ARefusedDropGlidesBackWithinOneOverSpeedIgnoringPresses) {
  AddPanel("M", {400, 400});
  ObjectSettings& o = AddObject("fruit", {1500, 800});  // its key is "S"
  o.ReturnSmoothly = true;
  // The glide takes 1 / ReturnSpeed, here 1 / 2 = 0.5 seconds.
  o.ReturnSpeed = 2;
  int begun = 0, failed = 0;
  o.OnBeginDragging.AddListener([&] { ++begun; });
  o.OnDragDropFailed.AddListener([&] { ++failed; });
  ReceivingGame();
  Begin();
  DragBetween({1500, 800}, {400, 400});
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(o.OnReturning);
  EXPECT_EQ(Concept1_Com::Chances, 0);
  // The clock is read right after the release frame. The press and release below also use up glide
  // time, so the wait runs to a fixed moment, with one frame to spare, instead of for a further
  // half second.
  double released = engine->time();
  Vec2 now = o.gameObject().position().xy();
  // Pressed where the object is at this moment; anywhere else the press would miss it and prove
  // nothing.
  Press(now);
  Release(now);
  EXPECT_EQ(begun, 1);  // ignored while it glides
  while (engine->time() < released + 0.5 + kFrame) engine->Tick();
  EXPECT_FALSE(o.OnReturning);
  EXPECT_NEAR(o.gameObject().position().x, 1500, 0.01f);
  EXPECT_NEAR(o.gameObject().position().y, 800, 0.01f);
}

TEST_F(Toolkit, AnAutomaticDragGlidesToItsPanelAndDropsThere) {
  PanelSettings& panel = AddPanel("S", {400, 400});
  ObjectSettings& o = AddObject("fruit", {1500, 800});
  // At speed 2 the glide lasts 0.5 seconds, so the run below allows that and two frames more.
  manager->gameObject().AddComponent<AIManager>()->MovementSpeed = 2;
  ReceivingGame();
  Begin();
  AIManager::AIDragDrop("fruit", "S");
  EXPECT_TRUE(o.OnReturning);
  EXPECT_EQ(o.gameObject().parent(), dragLayer);
  // Were this call accepted, the drop could be counted twice; the test expects a single chance.
  AIManager::AIDragDrop("fruit", "S");  // ignored while it moves
  engine->RunSeconds(0.5 + 2 * kFrame);
  EXPECT_FALSE(o.OnReturning);
  EXPECT_NEAR(o.gameObject().position().x, panel.gameObject().position().x, 0.01f);
  EXPECT_NEAR(o.gameObject().position().y, panel.gameObject().position().y, 0.01f);
  EXPECT_EQ(Concept1_Com::Chances, 1);
  EXPECT_FALSE(o.gameObject().activeSelf());
  EXPECT_EQ(o.gameObject().parent(), canvas);
}

// One way to break the link between a panel and its game. The change is made to the first panel's
// record, or to the static game type, once the scene is complete and before the first frame; error
// is the message that must then be logged.
struct HandOverFault {
  const char* what;
  std::function<void(ObjectType& record)> arrange;
  std::string error;
};

TEST_F(Toolkit, AHandOverWithoutItsGamesReactionsRefusesTheDropAndSaysWhy) {
  const DropReactions none{[](const Drop&) -> QuizGame* { return nullptr; }, {}, {}, {}};
  // Registered once, before the loop, so both entries have to outlive the TearDown and SetUp at
  // the start of each case.
  DropReactionRegistry::Add(92, none, "first_game.cpp");
  DropReactionRegistry::Add(92, none, "second_game.cpp");
  const HandOverFault cases[] = {
      {"no game registered the type", [](ObjectType&) { DropLogic::GameType = 91; }, "No drop reactions for game type 91"},
      {"two games registered it", [](ObjectType&) { DropLogic::GameType = 92; },
       "Drop reactions for game type 92 are registered twice: in first_game.cpp and second_game.cpp"},
      {"the panel names no game", [](ObjectType& record) { record.concept1 = nullptr; },
       "Panel /Canvas/PanelS0: ObjectType.concept1 is not set to a Concept1_Com"},
      {"the panel names another game",
       [this](ObjectType& record) { record.concept1 = engine->CreateObject("Other")->AddComponent<Concept1_count>(); },
       "Panel /Canvas/PanelS0: ObjectType.concept1 is not set to a Concept1_Com"},
  };
  for (const HandOverFault& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already called SetUp once and will call TearDown after the body, so
    // each round closes the open scene before building the next, and the last is left for the
    // framework. A fresh scene keeps messages and chances of one case out of another.
    TearDown();
    SetUp();
    AddPanel("S", {400, 400});
    ObjectSettings& o = AddObject("fruit", {1500, 800});
    ReceivingGame();
    // This must follow ReceivingGame, which sets both the game type and concept1 and would undo
    // the fault.
    c.arrange(*manager->AllPanels[0]->gameObject().GetComponent<ObjectType>());
    Begin();
    DragBetween({1500, 800}, {400, 400});
    EXPECT_TRUE(Logged(c.error, LogLevel::Error)) << Problems();
    EXPECT_FALSE(o.CheckStatus);
    EXPECT_EQ(Concept1_Com::Chances, 0);
    EXPECT_TRUE(o.gameObject().activeSelf());
    EXPECT_EQ(o.gameObject().position(), (Vec3{1500, 800, 0}));  // sent back
  }
}

TEST_F(Toolkit, ADisabledObjectIsLiftedButDoesNotFollowAndReturnsToItsParent) {
  ObjectSettings& o = AddObject("fruit", {1500, 800});
  Begin();
  // Disabled only after the first frame, so the object has been set up like any other.
  o.SetEnabled(false);
  Press({1500, 800});
  // The press still moves the object to the drag layer, but PDown stays false, so the later
  // pointer move leaves its position alone. The release must put it back under its parent all the
  // same, or it would be stranded on the layer.
  EXPECT_EQ(o.gameObject().parent(), dragLayer);
  EXPECT_FALSE(o.PDown);
  engine->input().SetPointer({1000, 500}, true);
  engine->Tick();
  EXPECT_EQ(o.gameObject().position(), (Vec3{1500, 800, 0}));
  Release({1000, 500});
  EXPECT_EQ(o.gameObject().parent(), canvas);
}

TEST_F(Toolkit, PointerPositionsAreWorldPointsAtThePlaneDistanceForACanvasOffTheScreen) {
  ObjectSettings& o = AddObject("fruit", {1500, 800});
  Begin();
  // The point is 100 pixels right of the screen's centre (960, 540) and level with it, so the
  // world point further down should be 100 pixels' worth of units along x and 0 along y.
  engine->input().SetPointer({1060, 540}, false);
  engine->Tick();
  o.SetMousePos();
  EXPECT_EQ(o.MousePos, (Vec3{1060, 540, 0}));  // an overlay canvas: screen pixels
  GameObject* eye = engine->CreateObject("Main Camera");
  eye->tag = "MainCamera";
  eye->SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  Canvas& world = *manager->FirstCanvas;
  world.renderMode = RenderMode::WorldSpace;
  // The camera stands at z -10, so a plane 20 in front of it gives z 10.
  world.planeDistance = 20;
  o.SetMousePos();
  float perPixel = 1 / eye->GetComponent<Camera>()->pixelsPerUnit();
  EXPECT_NEAR(o.MousePos.x, 100 * perPixel, 1e-5f);
  EXPECT_NEAR(o.MousePos.y, 0, 1e-5f);
  EXPECT_EQ(o.MousePos.z, 10);  // 20 in front of the camera
}

// Where the card is let go, and where it should come to rest.
struct SnapCase {
  Vec3 card, landing;
};

TEST_F(Toolkit, HighlightSnapPlacesTheCardOneStepBesideItsTarget) {
  GameObject* target = engine->CreateObject("Target");
  target->SetPosition({2, 1, 5});
  auto* snap = target->AddComponent<HighlightSnap>();
  snap->Highlight = engine->CreateObject("Glow");
  // The step is 1.28 along the axis on which the card is further from the target at (2, 1), and
  // the other coordinate becomes the target's. The first card is 3 away in x and 0.5 in y, so it
  // lands at 2 + 1.28 = 3.28, level with the target; the third is 0.5 and 3 away, so it lands at y
  // 1 + 1.28 = 2.28. The z is 0 although the target's is 5.
  const SnapCase cases[] = {
      {{5, 1.5f, 3}, {3.28f, 1, 0}},   // from the right
      {{-1, 0, 0}, {0.72f, 1, 0}},     // from the left
      {{2.5f, 4, 0}, {2, 2.28f, 0}},   // from above
      {{2, -3, 0}, {2, -0.28f, 0}},    // from below
  };
  for (const SnapCase& c : cases) {
    GameObject* card = engine->CreateObject("Card");
    card->SetPosition(c.card);
    snap->OnHoverEnter();
    EXPECT_TRUE(snap->Highlight->activeSelf());
    snap->OnDrop(card);
    EXPECT_FALSE(snap->Highlight->activeSelf());
    Vec3 p = card->position();
    EXPECT_NEAR(p.x, c.landing.x, 1e-5f);
    EXPECT_NEAR(p.y, c.landing.y, 1e-5f);
    EXPECT_EQ(p.z, 0);
  }
}

TEST_F(Toolkit, SetHighlightGrowsOneAreaAndResetsTheOthers) {
  auto* code = engine->CreateObject("Areas")->AddComponent<SetHighlight>();
  // Four highlights but only three pivots, so the last highlight has no partner.
  for (int i = 0; i < 4; ++i) {
    GameObject* glow = engine->CreateObject("Glow" + std::to_string(i));
    code->OtherHighlight.push_back(glow);
    if (i < 3) code->OtherPivots.push_back(engine->CreateObject("Pivot" + std::to_string(i)));
  }
  code->Pivot = code->OtherPivots[1];
  code->Highlight = code->OtherHighlight[1];
  code->OnHoverEnter();
  // Growing takes time, so the scale is read after 0.3 seconds; leaving resets it at once, with no
  // frame run in between.
  engine->RunSeconds(0.3);
  EXPECT_NEAR(code->Pivot->localScale().x, 1.1f, 1e-5f);
  EXPECT_TRUE(code->Highlight->activeSelf());
  code->OnHoverExit();
  EXPECT_EQ(code->Pivot->localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(code->Highlight->activeSelf());
  code->ResetOther2();
  // Glow1 was already hidden by OnHoverExit, so it is Glow0 and Glow2 that show what ResetOther2
  // does.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(code->OtherHighlight[i]->activeSelf());
  EXPECT_TRUE(code->OtherHighlight[3]->activeSelf());  // beyond the pivots: left alone
}

}  // namespace
}  // namespace pw::test
