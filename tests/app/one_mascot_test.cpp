// The menu shows one mascot at a time: from the logo card through the start screen to the idle
// menu, on a phone and a tablet, when the start screen is tapped away, and on a later visit.
#include <string>
#include <vector>

#include "app_test.h"
#include "platform/animation/animator.h"

namespace pw::test {
namespace {

class OneMascot : public AppTest {
 protected:
  // The mascots of which some picture is on the screen now.
  std::vector<std::string> MascotsShown(const HeadlessOptions& screen) {
    std::vector<std::string> out;
    for (Animator* animator : engine->FindObjectsOfType<Animator>()) {
      if (!animator->controller || animator->controller->name != "mascot") continue;
      GameObject& mascot = animator->gameObject();
      if (!mascot.activeInHierarchy()) continue;
      for (Image* image : mascot.GetComponentsInChildren<Image>()) {
        if (!image->isActiveAndEnabled() || image->color.a == 0) continue;
        Vec3 c[4];
        image->gameObject().GetComponent<RectTransform>()->GetWorldCorners(c);
        if (c[2].x > 0 && c[0].x < screen.width && c[2].y > 0 && c[0].y < screen.height) {
          out.push_back(mascot.Path());
          break;
        }
      }
    }
    return out;
  }
};

TEST_F(OneMascot, AtMostOneMascotShowsAtAnyMomentOfTheMenu) {
  struct Case {
    const char* name;
    HeadlessOptions screen;
    bool fromLogo;    // a first launch: the logo scene, then the menu with its start screen
    double tapAt;     // when the start screen is tapped away (menu time; < 0: never)
    bool secondVisit;
  };
  const Case cases[] = {
      {"first launch, phone", {1920, 1080, 160}, true, -1, false},
      {"first launch, wide phone", {2400, 1080, 400}, true, -1, false},
      {"first launch, tablet", {2048, 1536, 264}, true, -1, false},
      {"start screen tapped away", {1920, 1080, 160}, false, 1.4, false},
      {"a later visit", {1920, 1080, 160}, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.screen);
    if (c.fromLogo) {
      Load("Logo");
      while (SceneName() != "Main") engine->Tick();
      MarkStart();
    } else {
      Load("Main");
      if (c.secondVisit) {
        RunTo(1);
        Load("Main");
      }
    }
    bool tapped = false;
    int faults = 0;
    for (double t = 0; t < 8 && faults < 3; t += kFrame) {
      if (!tapped && c.tapAt >= 0 && t >= c.tapAt) {
        ASSERT_TRUE(menu().SplashScreen->activeSelf());
        TapAt({200, 200});
        tapped = true;
      }
      RunTo(t);
      const std::vector<std::string> shown = MascotsShown(c.screen);
      if (shown.size() <= 1) continue;
      ++faults;
      std::string names;
      for (const std::string& s : shown) names += " " + s;
      ADD_FAILURE() << shown.size() << " mascots at " << Now() << " s:" << names;
    }
    EXPECT_EQ(MascotsShown(c.screen).size(), 1u) << "the menu's own mascot stands in it";
  }
}

}  // namespace
}  // namespace pw::test
