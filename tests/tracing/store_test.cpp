// The tracing progress keys and their encodings, and the catalogues' start.
#include <locale>

#include "tracing/common_util.h"
#include "tracing/data_manager.h"
#include "tracing/audio_sources.h"
#include "tracing/scene_support.h"
#include "tracing_test.h"

namespace pw::test {
namespace {

// Fixture for tests that look at the stored keys directly and at what a catalogue makes of them
// when it starts.
class StoreTest : public TracingTest {
 protected:
  // A catalogue of `entries` entries (no list) started as a scene object.
  ShapesManager& Catalogue(const std::string& name, int entries, const std::string& prefix = "Shape") {
    // A test that needs stored values beforehand starts the engine itself, writes them and only
    // then calls this, because the catalogue reads its locks and stars as it starts.
    if (!engine) StartEngine();
    GameObject* o = engine->CreateObject(name);
    o->SetActive(false);  // wakes when set up
    auto* m = o->AddComponent<ShapesManager>();
    m->shapePrefix = prefix;
    m->shapes.resize(static_cast<size_t>(entries));
    o->SetActive(true);
    return *m;
  }
};

TEST_F(StoreTest, KeysFollowThePrefixAndIndices) {
  ShapesManager& m = Catalogue("letters", 3, "Capitals");
  // The first part is the catalogue's own prefix and the second a fixed word, so with the default
  // prefix the keys in later tests begin with "Shape-Shape".
  EXPECT_EQ(DataManager::GetLockedStrKey(3, m), "Capitals-Shape-3-isLocked");
  EXPECT_EQ(DataManager::GetStarsStrKey(0, m), "Capitals-Shape-0-Stars");
  // Keys are built from the numbers alone: index 4 is accepted although this catalogue has three
  // entries.
  EXPECT_EQ(DataManager::GetPathStrKey(4, 1, 5, 6, m), "Capitals-Shape-4-Compound-1-Path-5-6");
}

TEST_F(StoreTest, AFreshStoreLocksAllButTheFirstAndHasNoStars) {
  ShapesManager& m = Catalogue("numbers", 10);
  for (const auto& entry : m.shapes) {
    // With nothing stored, the lock depends on the ID: entry 0 is open and the others are locked.
    EXPECT_EQ(entry.isLocked, entry.ID != 0) << entry.ID;
    EXPECT_EQ(entry.starsNumber, ShapesManager::Shape::ZERO);
  }
  EXPECT_EQ(m.collectedStars, 0);
  EXPECT_EQ(m.GetStarsRate(), 0);
}

TEST_F(StoreTest, StoredValuesOutOfRangeReadAsUnlockedAndNoStars) {
  StartEngine();
  // Only 1 reads as locked. A stray 2 opens the entry, unlike a missing key, which leaves it
  // locked.
  prefs().SetInt("Shape-Shape-1-isLocked", 2);
  prefs().SetInt("Shape-Shape-2-isLocked", 1);
  prefs().SetInt("Shape-Shape-1-Stars", 7);
  prefs().SetInt("Shape-Shape-2-Stars", 3);
  ShapesManager& m = Catalogue("numbers", 3);
  EXPECT_FALSE(m.shapes[1].isLocked);
  EXPECT_TRUE(m.shapes[2].isLocked);
  EXPECT_EQ(m.shapes[1].starsNumber, ShapesManager::Shape::ZERO);
  EXPECT_EQ(m.shapes[2].starsNumber, ShapesManager::Shape::THREE);
  // Only the valid 3 is counted; the stored 7 adds nothing to the sum.
  EXPECT_EQ(m.collectedStars, 3);
}

TEST_F(StoreTest, SavesWriteTheirEncodings) {
  ShapesManager& m = Catalogue("numbers", 3);
  DataManager::SaveShapeLockedStatus(1, false, m);
  DataManager::SaveShapeStars(1, ShapesManager::Shape::TWO, m);
  // 9 is no star count of the enum, and the save is expected to store -1 for it.
  DataManager::SaveShapeStars(2, static_cast<ShapesManager::Shape::StarsNumber>(9), m);
  // The unusual default of -5 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs().GetInt("Shape-Shape-1-isLocked", -5), 0);
  EXPECT_EQ(prefs().GetInt("Shape-Shape-1-Stars"), 2);
  EXPECT_EQ(prefs().GetInt("Shape-Shape-2-Stars"), -1);
  EXPECT_FALSE(DataManager::IsShapeLocked(1, m));
  // Saving stars does not touch the lock: entry 2 has no lock key and so still reads as locked.
  EXPECT_TRUE(DataManager::IsShapeLocked(2, m));
}

TEST_F(StoreTest, StarsRateIsTheFloorOfTheShareOfAllStars) {
  ShapesManager& m = Catalogue("numbers", 10);
  // Ten entries of three stars make 30, and the rate is the floor of 3 * stars / 30. So 14 gives
  // 1.4 and rates 1, 29 gives 2.9 and rates 2, and only all 30 rate 3.
  const std::pair<int, int> cases[] = {{0, 0}, {14, 1}, {20, 2}, {29, 2}, {30, 3}};
  for (auto [stars, rate] : cases) {
    m.SetCollectedStars(stars);
    EXPECT_EQ(m.GetStarsRate(), rate) << stars << " stars";
  }
}

// A decimal comma in the machine's locale must not change what is stored.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(StoreTest, PathColourRoundTripsTheSameInAnyLocale) {
  ShapesManager& m = Catalogue("numbers", 3);
  // The locale owns the facet and deletes it, so the new needs no matching delete.
  std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  DataManager::SaveShapePathColor(2, 0, 1, 2, {0.5f, 0.25f, 1, 1}, m);
  Color back = DataManager::GetShapePathColor(2, 0, 1, 2, m);
  // The global locale is shared by the whole process, so it is put back before the checks and the
  // tests that follow.
  std::locale::global(before);
  EXPECT_EQ(prefs().GetString("Shape-Shape-2-Compound-0-Path-1-2"), "0.5,0.25,1,1");
  EXPECT_EQ(back, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(DataManager::GetShapePathColor(2, 0, 3, 4, m), (Color{1, 1, 1, 1})) << "absent: opaque white";
}

// Malformed text differs from an absent key: the test above gets opaque white when nothing is
// stored, while text that cannot be read gives zero in all four parts.
TEST_F(StoreTest, MalformedColoursReadAsTransparentBlack) {
  StartEngine();
  // In turn: no text, three parts, a part that is no number, junk after the last number, and four
  // empty parts.
  for (const char* text : {"", "1,0,0", "1,x,0,1", "1,0,0,1junk", ",,,"})
    EXPECT_EQ(CommonUtil::StringRGBAToColor(text), (Color{0, 0, 0, 0})) << "\"" << text << "\"";
  EXPECT_EQ(CommonUtil::StringRGBAToColor("0,1,0,0.5,9"), (Color{0, 1, 0, 0.5f})) << "parts after the fourth are ignored";
}

TEST_F(StoreTest, ACatalogueCreatedTwiceKeepsTheFirst) {
  StartEngine();
  ShapesManager& first = Catalogue("numbers", 3);
  prefs().SetInt("Shape-Shape-1-isLocked", 0);  // the second would read it unlocked
  Catalogue("numbers", 3);
  // The second catalogue is gone after this tick, so the reference the helper returned for it is
  // not kept.
  engine->Tick();
  // Catalogues are registered under the name of their object, which is why a second "numbers"
  // collides with the first.
  EXPECT_EQ(ShapesManager::shapesManagers.at("numbers"), &first);
  EXPECT_TRUE(first.shapes[1].isLocked) << "the locks read at the first start";
  EXPECT_EQ(engine->FindObjectsOfType<ShapesManager>().size(), 1u);
}

TEST_F(StoreTest, ResetGameErasesTheSettingsToo) {
  ShapesManager& m = Catalogue("numbers", 3);
  // This key belongs to no catalogue, so its loss shows that the reset is not limited to the
  // progress keys.
  prefs().SetInt("Sound", 1);
  DataManager::SaveShapeStars(1, ShapesManager::Shape::ONE, m);
  DataManager::ResetGame();
  EXPECT_FALSE(prefs().HasKey("Sound"));
  EXPECT_FALSE(prefs().HasKey("Shape-Shape-1-Stars"));
}

TEST_F(StoreTest, TheMenuCreatesTheCataloguesOnce) {
  Load("Main");
  RunTo(0.1);
  // The catalogues and the audio object outlive a scene change, so a second visit to the menu must
  // find them and add none.
  Load("Main");
  RunTo(0.1);
  for (const char* name : {"numbers", "capitals", "smalls", "words"})
    EXPECT_EQ(ShapesManager::shapesManagers.count(name), 1u) << name;
  EXPECT_EQ(engine->FindObjectsOfType<ShapesManager>().size(), 4u);
  // The sizes in AllEntries in trace_test.cpp repeat these numbers; a longer or shorter list has
  // to be changed in both places.
  EXPECT_EQ(ShapesManager::shapesManagers.at("numbers")->shapes.size(), 101u);
  EXPECT_EQ(ShapesManager::shapesManagers.at("words")->shapes.size(), 25u);
  EXPECT_EQ(engine->FindObjectsOfType<AudioSources>().size(), 1u);
}

TEST_F(StoreTest, StoredMusicStatusOneKeepsTheMusicMutedAcrossRestarts) {
  StartEngine();
  prefs().SetInt("MusicStatus", 1);
  Load("Main");
  RunTo(0.1);
  ASSERT_TRUE(AudioSources::instance);
  EXPECT_TRUE(AudioSources::instance->MusicMuted());
  // The stored settings survive the restart, so the muted state has to be read back from them.
  Restart();
  Load("Main");
  RunTo(0.1);
  ASSERT_TRUE(AudioSources::instance);
  EXPECT_TRUE(AudioSources::instance->MusicMuted());
  EXPECT_EQ(prefs().GetInt("MusicStatus"), 1);
  // The music button shows the state and switches it.
  GameObject* button = engine->CreateObject("MusicButton");
  // Kept inactive until its sprites and image are set, so that it does not wake half configured.
  button->SetActive(false);
  auto* image = button->AddComponent<Image>();
  auto* toggle = button->AddComponent<MusicToggle>();
  toggle->musicOn = Sprite::LoadAsset("emoji:1F50A");
  toggle->musicOff = Sprite::LoadAsset("emoji:1F507");
  toggle->musicButton = image;
  button->SetActive(true);
  engine->Tick();
  EXPECT_EQ(image->sprite, toggle->musicOff);
  // No tick follows before the checks: the toggle changes the sound, the stored status and the
  // picture at once.
  toggle->ToggleMusic();
  EXPECT_FALSE(AudioSources::instance->MusicMuted());
  EXPECT_EQ(prefs().GetInt("MusicStatus"), 0);
  EXPECT_EQ(image->sprite, toggle->musicOn);
}

}  // namespace
}  // namespace pw::test
