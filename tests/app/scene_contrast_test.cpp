// Every text of every scene stands out from what is drawn behind it: a screenshot of the scene
// as a child sees it, the same frame again with the texts left out, and for each text the
// colour of its letters compared with what they cover (at least 3:1, as for large text). Each scene is seen once its opening has played, and again with each of its hidden
// panels (game over, dialogs, level screens) shown.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app_test.h"
#include "render/render_scene.h"

namespace pw::test {
namespace {

using render_test::Rgba;
using render_test::Shot;

double Linear(double channel) {
  channel /= 255;
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Finding {
  std::string text;
  double contrast;  // that of the pixels behind the letters, the worst tenth left out
};

class SceneContrast : public AppTest {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  Shot Capture() {
    engine->Tick();
    auto png = std::filesystem::temp_directory_path() / ("pw_contrast_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(engine->backend().Screenshot(*engine, png.string()));
    Shot shot(png);
    std::filesystem::remove(png);
    return shot;
  }

  // The texts that show now (those of `within` when given) and the contrast of each against
  // what lies behind its letters.
  std::vector<Finding> Measure(const GameObject* within = nullptr) {
    std::vector<Text*> shown;
    for (Text* t : engine->FindObjectsOfType<Text>())
      if (t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0.5f &&
          (!within || t->gameObject().Path().starts_with(within->Path() + "/")))
        shown.push_back(t);
    Shot with = Capture();
    for (Text* t : shown) t->SetEnabled(false);
    Shot without = Capture();
    for (Text* t : shown) t->SetEnabled(true);
    std::vector<Finding> out;
    for (Text* t : shown) {
      Vec3 c[4];
      t->gameObject().GetComponent<RectTransform>()->GetWorldCorners(c);
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min(c[0].x, c[2].x))));
      const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max(c[0].x, c[2].x))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min(c[0].y, c[2].y))));
      const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max(c[0].y, c[2].y))));
      // The letters' pixels: where the frame without texts differs most (the fully covered
      // middle of the strokes, not their smoothed edges), compared with that frame there.
      struct Pixel {
        int difference;
        double ratio;
      };
      std::vector<Pixel> letters;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          Rgba a = with.At(x, y), b = without.At(x, y);
          int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
          if (d >= 60) letters.push_back({d, Contrast(Luminance(a.r, a.g, a.b), Luminance(b.r, b.g, b.b))});
        }
      std::sort(letters.begin(), letters.end(), [](const Pixel& p, const Pixel& q) { return p.difference > q.difference; });
      letters.resize(letters.size() / 2);
      std::vector<double> ratios;
      for (const Pixel& p : letters) ratios.push_back(p.ratio);
      if (ratios.size() < 20) continue;  // covered by something drawn above it
      std::sort(ratios.begin(), ratios.end());
      out.push_back({t->gameObject().Path() + " \"" + t->text + "\"", ratios[ratios.size() / 10]});
    }
    return out;
  }

  void ExpectReadable(const std::string& moment, const GameObject* within = nullptr) {
    for (const Finding& f : Measure(within)) {
      EXPECT_GE(f.contrast, 3.0) << moment << ": " << f.text;
      ++measured;
    }
  }

  // Shows each hidden top-level panel of the scene's canvases on its own and measures its
  // texts (what it covers is not for reading meanwhile).
  void ExpectPanelsReadable(const std::string& scene) {
    for (Canvas* canvas : engine->FindObjectsOfType<Canvas>()) {
      GameObject& root = canvas->gameObject();
      for (int k = 0; k < root.childCount(); ++k) {
        GameObject* panel = root.GetChild(k);
        if (panel->activeSelf() || panel->GetComponentsInChildren<Text>(true).empty()) continue;
        panel->SetActive(true);
        ExpectReadable(scene + " with " + panel->Path(), panel);
        panel->SetActive(false);
      }
    }
  }

  size_t measured = 0;
};

TEST_F(SceneContrast, EveryTextStandsOutFromWhatIsBehindIt) {
  // Every scene of the build once its opening has played (6 s); the logo before it moves on,
  // the menu's start screen and then its balloons.
  std::vector<std::pair<std::string, double>> moments;
  for (const std::string& name : BuildScenes()) {
    if (name == "Logo")
      moments.push_back({name, 1});
    else if (name == "Main")
      moments.insert(moments.end(), {{name, 5}, {name, 12.5}});
    else
      moments.push_back({name, 6});
  }
  ASSERT_GE(moments.size(), 13u);
  for (const auto& [scene, at] : moments) {
    SCOPED_TRACE(scene);
    Restart({kWidth, kHeight, 160});
    Load(scene);
    RunTo(at);
    const std::string moment = scene + " at " + std::to_string(at) + " s";
    ExpectReadable(moment);
    ExpectPanelsReadable(moment);
  }
  // The menu's side panels slide in from the left.
  Restart({kWidth, kHeight, 160});
  Load("Main");
  RunTo(12.5);
  const struct {
    void (Menu::*open)();
    void (Menu::*close)();
    Ref<GameObject> Menu::*panel;
  } sides[] = {{&Menu::OpenSettings, &Menu::CloseSettings, &Menu::SettingsScreen},
               {&Menu::OpenExit, &Menu::CloseExit, &Menu::ExitScreen},
               {&Menu::OpenMoreGames, &Menu::CloseMoreGames, &Menu::MoreGamesScreen}};
  for (auto side : sides) {
    (menu().*side.open)();
    RunTo(Now() + 1);
    GameObject* panel = (menu().*side.panel).get();
    const size_t before = measured;
    ExpectReadable("Main with " + panel->Path(), panel);
    EXPECT_GT(measured, before) << panel->Path();
    (menu().*side.close)();
    RunTo(Now() + 1);
  }
  EXPECT_GT(measured, 40u);  // the measure found the texts
}

}  // namespace
}  // namespace pw::test
