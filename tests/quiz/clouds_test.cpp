// The drifting clouds: a fixture of clouds at several speeds and one that meets others, and
// the clouds of the game's scenes.
#include <algorithm>
#include <cmath>

#include "quiz/counting/clouds.h"
#include "quiz/counting/detect_clouds.h"
#include "quiz_test.h"

namespace pw::test {
namespace {

class CloudsTest : public QuizTest {
 protected:
  GameObject& Cloud(const std::string& name) {
    GameObject* o = root_->Find(name);
    if (!o) throw std::runtime_error("no " + name);
    return *o;
  }
  void LoadClouds() { root_ = &LoadFixture("quiz_clouds.json"); }

 private:
  GameObject* root_ = nullptr;
};

// Each physics step moves a cloud by its speed along its own right axis, 50 steps a second;
// past CheckPos it starts again from StartPos.
TEST_F(CloudsTest, CloudsDriftBySpeedEachPhysicsStepAndWrapPastCheckPos) {
  LoadClouds();
  const struct {
    const char* name;
    float speed;
    Vec2 direction;
  } cases[] = {{"Slow", 0.1f, {1, 0}}, {"Fast", 2.5f, {1, 0}}, {"Tilted", 1, {0, 1}}};
  RunTo(0);
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& cloud = Cloud(c.name);
    cloud.SetLocalPosition({0, 0, 0});
    int steps = 0;
    bool wrapped = false;
    Vec3 last = cloud.localPosition();
    const double end = Now() + 1;
    while (Now() < end) {
      engine->Tick();
      Vec3 now = cloud.localPosition();
      if (now == last) continue;
      ++steps;
      if (now.x < last.x - 1) {  // put back: the step that passed 40 ends at the start
        EXPECT_GT(last.x + c.speed, 40);
        EXPECT_EQ(now, (Vec3{-40, 0, 0}));
        wrapped = true;
      } else {
        EXPECT_NEAR(now.x - last.x, c.speed * c.direction.x, 1e-4);
        EXPECT_NEAR(now.y - last.y, c.speed * c.direction.y, 1e-4);
      }
      last = now;
    }
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_EQ(wrapped, c.name == std::string("Fast"));  // 2.5 x 50 = 125 passes 40; the others do not reach it
  }
}

// A cloud that lands exactly on CheckPos goes on; the next step puts it back, with y and z 0.
TEST_F(CloudsTest, ACloudOnCheckPosGoesOnAndIsPutBackOnceBeyond) {
  LoadClouds();
  GameObject& cloud = Cloud("Edge");
  RunTo(0);
  auto nextStep = [&] {
    Vec3 before = cloud.localPosition();
    while (cloud.localPosition() == before) engine->Tick();
    return cloud.localPosition();
  };
  EXPECT_EQ(nextStep(), (Vec3{10, 7, 3}));
  EXPECT_EQ(nextStep(), (Vec3{-6, 0, 0}));
  EXPECT_EQ(nextStep(), (Vec3{-5.5f, 0, 0}));
}

// Touching another cloud puts a cloud back at once; touching anything else does nothing.
TEST_F(CloudsTest, ACloudThatTouchesAnotherCloudIsPutBack) {
  LoadClouds();
  GameObject& cloud = Cloud("Touchy");
  RunTo(0.1);
  Cloud("Bird").SetLocalPosition({0, 0, 0});
  RunTo(0.2);
  EXPECT_EQ(cloud.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(Logged("Cloud Detected"));
  Cloud("OtherCloud").SetLocalPosition({0.5f, 0.5f, 0});
  RunTo(0.3);
  EXPECT_EQ(cloud.localPosition(), (Vec3{-300, 0, 0}));
  EXPECT_TRUE(Logged("Cloud Detected"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(CloudsTest, DetectCloudsWithoutCloudsSaysSo) {
  LoadClouds();
  GameObject* lonely = engine->CreateObject("Lonely");
  lonely->AddComponent<DetectClouds>();
  RunTo(0);
  EXPECT_NE(Problems().find("DetectClouds on /Lonely: its object has no Clouds script"), std::string::npos) << Problems();
}

// In every scene that carries clouds, a cloud starts again and is put back beyond the edges of
// the screen, wide or narrow, so no cloud is seen to jump; and clouds whose rows overlap in
// height drift at one speed, so that they never meet on the screen.
TEST_F(CloudsTest, TheScenesCloudsWrapOffTheScreenAndNeverMeet) {
  const HeadlessOptions screens[] = {{1920, 1080, 160}, {2400, 1080, 400}, {2048, 1536, 264}};
  const std::vector<std::string> scenes = BuildScenesWith("\"template\": \"Cloud\"");
  EXPECT_GE(scenes.size(), 3u);
  for (const std::string& scene : scenes) {
    for (HeadlessOptions screen : screens) {
      SCOPED_TRACE(scene + " " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
      Restart(screen);
      Load(scene);
      RunTo(6);  // the opening has put every row in place
      std::vector<Clouds*> clouds = engine->FindObjectsOfType<Clouds>();
      ASSERT_GE(clouds.size(), 4u);
      struct Band { float bottom, top, speed; };
      std::vector<Band> bands;
      for (Clouds* c : clouds) {
        GameObject& o = c->gameObject();
        SCOPED_TRACE(o.Path());
        const Vec3 at = o.localPosition();
        Vec3 corners[4];
        o.SetLocalPosition({c->StartPos, 0, 0});
        o.GetComponent<RectTransform>()->GetWorldCorners(corners);
        EXPECT_LT(corners[2].x, 0) << "seen where it starts again";
        o.SetLocalPosition({c->CheckPos, 0, 0});
        o.GetComponent<RectTransform>()->GetWorldCorners(corners);
        EXPECT_GT(corners[0].x, screen.width) << "seen where it is put back";
        bands.push_back({corners[0].y, corners[2].y, c->speed});
        o.SetLocalPosition(at);
      }
      for (size_t i = 0; i < bands.size(); ++i)
        for (size_t k = i + 1; k < bands.size(); ++k)
          if (bands[i].bottom < bands[k].top && bands[k].bottom < bands[i].top) {
            EXPECT_EQ(bands[i].speed, bands[k].speed) << i << " and " << k;
          }
      EXPECT_FALSE(Logged("Cloud Detected"));
    }
  }
}

}  // namespace
}  // namespace pw::test
