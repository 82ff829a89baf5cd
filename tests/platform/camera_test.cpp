/*
 * Checks how a Camera converts between screen pixels, viewport fractions and world units, which
 * camera Camera::main picks, and how large a SpriteRenderer draws its sprite. Each test starts its
 * own engine, which must be running before Camera::main or Sprite::LoadAsset is called, as neither
 * is handed one. Cameras come from MakeCamera, and converted points are compared through
 * ExpectNear with one shared tolerance. The main camera tests change tags, switches and hierarchy
 * order step by step, so each expectation depends on the steps before it.
 */
#include "platform/ui/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/sprite_renderer.h"
#include "support/test_engine.h"

namespace pw {
namespace {

// An absolute tolerance for pixels and world units alike. Near 2000, the largest coordinate used,
// neighbouring floats are about 0.00012 apart, which leaves room for a few rounding steps.
constexpr float kEps = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// The default tag is the one Camera::main looks for; pass another to make a camera it ignores. The
// orthographic size is half the visible height, so 5 shows 10 units.
Camera* MakeCamera(Engine& engine, Vec3 position, float orthographicSize, const char* tag = "MainCamera") {
  GameObject* o = engine.CreateObject("Camera");
  o->tag = tag;
  o->SetLocalPosition(position);
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = orthographicSize;
  return camera;
}

// A camera at (3, -2) showing 10 units of height on 1920 x 1080 pixels: 108 pixels per unit,
// 17.78 units across.
TEST(CameraTest, ConvertsBetweenScreenViewportAndWorld) {
  auto engine = test::MakeEngine();
  Camera* camera = MakeCamera(*engine, {3, -2, -10}, 5);
  // Half the height times the screen's aspect: 5 * 1920 / 1080 = 8.89 units to each side.
  const float halfWidth = 5 * 1920.f / 1080.f;
  EXPECT_NEAR(camera->pixelsPerUnit(), 108, kEps);
  ExpectNear(camera->ScreenToWorldPoint({960, 540, 0}), {3, -2, 0});
  // Pixel (0, 0) is the bottom left corner: y is -2 - 5 = -7. The z of 4 passes through unchanged,
  // whatever the camera's own z of -10.
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 4}), {3 - halfWidth, -7, 4});
  ExpectNear(camera->ScreenToWorldPoint({1920, 1080, 0}), {3 + halfWidth, 3, 0});
  // One unit right of and above the camera lands 108 pixels from the screen's centre on both axes.
  ExpectNear(camera->WorldToScreenPoint({4, -1, 2}), {960 + 108, 540 + 108, 2});
  // 0.25 * 1920 = 480 and 0.75 * 1080 = 810.
  ExpectNear(camera->ViewportToScreenPoint({0.25f, 0.75f, 0}), {480, 810, 0});
  ExpectNear(camera->ScreenToViewportPoint({480, 810, 1}), {0.25f, 0.75f, 1});
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 0}), {3, 3, 0});
  ExpectNear(camera->WorldToViewportPoint({3 + halfWidth, -7, 0}), {1, 0, 0});
}

TEST(CameraTest, ConversionsRoundTripOnEveryScreen) {
  struct ScreenSize {
    int width, height;
  };
  const ScreenSize screens[] = {{1920, 1080}, {2400, 1080}, {2048, 1536}, {1280, 720}};
  // Some points lie off the screen, with negative or too large coordinates: the conversions must
  // not clamp.
  const Vec3 points[] = {{0, 0, 0}, {17, 1000, -3}, {1279.5f, 0.25f, 9}, {-40, 2000, 0}};
  for (const ScreenSize& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    auto engine = test::MakeEngine(test::FixtureContent(), {s.width, s.height, 160});
    Camera* camera = MakeCamera(*engine, {-1.5f, 7, -10}, 5.4f);
    // A size of 5.4 shows 10.8 units of height, so 1080 pixels give 100 per unit and 720 give
    // 66.7. The width plays no part.
    EXPECT_NEAR(camera->pixelsPerUnit(), s.height / 10.8f, kEps);
    for (Vec3 p : points) {
      ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p)), p);
      ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(p)), p);
      ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);  // p as a world point
    }
  }
}

TEST(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
  auto engine = test::MakeEngine();
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera(*engine, {}, 5, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* first = MakeCamera(*engine, {}, 5);
  Camera* second = MakeCamera(*engine, {}, 5);
  EXPECT_EQ(Camera::main(), first);
  // Within the same frame too, a camera that stops qualifying is passed over.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Second is still inactive here, so first is the one candidate once it is enabled again.
  first->SetEnabled(true);
  engine->Tick();
  EXPECT_EQ(Camera::main(), first);
  // The tag is read anew at the call: no frame runs between this change and the check.
  first->gameObject().tag = "Untagged";
  EXPECT_EQ(Camera::main(), nullptr);
}

// The main camera is the first in hierarchy order, whatever order the cameras were made in:
// an earlier root's child before a later root, the first of two on one object, the loaded
// scene before the objects kept across loads.
TEST(CameraTest, MainIsTheFirstInHierarchyOrderNotTheFirstMade) {
  auto engine = test::MakeEngine();
  engine->LoadSceneNow("Basic");
  Camera* kept = MakeCamera(*engine, {}, 5);
  // Kept objects come after the loaded scene's roots, so this camera is main just while the scene
  // has no camera that qualifies.
  engine->DontDestroyOnLoad(&kept->gameObject());
  EXPECT_EQ(Camera::main(), kept);

  GameObject* early = engine->CreateObject("Early");
  Camera* late = MakeCamera(*engine, {}, 5);
  EXPECT_EQ(Camera::main(), late);
  // The rig is made after Late but sits under Early, an earlier root, so its cameras come first.
  GameObject* rig = engine->CreateObject("Rig", early);
  rig->tag = "MainCamera";
  Camera* first = rig->AddComponent<Camera>();
  Camera* second = rig->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Moving the root moves its whole subtree behind Late, and with it both rig cameras.
  early->SetAsLastSibling();
  EXPECT_EQ(Camera::main(), late);
  engine->DestroyImmediate(&late->gameObject());
  EXPECT_EQ(Camera::main(), second);
  // Takes the rig and its cameras along, which leaves the kept camera.
  engine->DestroyImmediate(early);
  EXPECT_EQ(Camera::main(), kept);
}

TEST(SpriteRendererTest, SizeIsSpritePixelsOverPixelsPerUnit) {
  auto engine = test::MakeEngine();
  auto* renderer = engine->CreateObject("Balloon")->AddComponent<SpriteRenderer>();
  // Without a sprite the size is zero; asking for it is no error.
  EXPECT_EQ(renderer->size(), (Vec2{}));
  renderer->sprite = Sprite::LoadAsset("shape:star?w=150&h=50");
  // At 100 sprite pixels per unit, 150 x 50 pixels make 1.5 x 0.5 units.
  EXPECT_NEAR(renderer->size().x, 1.5f, kEps);
  EXPECT_NEAR(renderer->size().y, 0.5f, kEps);
}

}  // namespace
}  // namespace pw
