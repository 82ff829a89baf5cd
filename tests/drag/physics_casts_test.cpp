// What the drag engine asks of the physics layer beside contacts: casts into the caller's
// array, the drawn bounds of a sprite, lines drawn for one frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "support/test_engine.h"

namespace pw {
namespace {

// Each test gets its own engine, so colliders left by one test cannot turn up in the queries of
// another.
class PhysicsForDragging : public ::testing::Test {
 protected:
  void SetUp() override { engine = test::MakeEngine(); }
  GameObject* Box(const char* name, Vec3 position, Vec2 size = {1, 1}) {
    GameObject* o = engine->CreateObject(name);
    o->SetLocalPosition(position);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
  }
  std::unique_ptr<Engine> engine;
};

// Reads the collider of each hit, so callers pass only the part of the array that the query
// filled, cut to the count it returned.
std::vector<std::string> Names(std::span<const RaycastHit2D> hits) {
  std::vector<std::string> out;
  for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name);
  return out;
}

// Each cast is made twice, into an array and as a list of all hits, and the two must agree in
// order. A shorter array must keep the nearest hits.
TEST_F(PhysicsForDragging, CastsIntoAnArrayGiveTheNearestHitsOfTheFullCast) {
  Box("Start", {0, 0, 0}, {0.5f, 0.5f});
  Box("Near", {3, 0, 0});
  Box("Far", {6, 0, 0});
  Box("Beside", {3, 3, 0})->layer = 4;
  using Cast = int (*)(std::span<RaycastHit2D>);
  using CastAll = std::vector<RaycastHit2D> (*)();
  struct Case {
    const char* what;
    Cast into;
    CastAll all;
  };
  // The box 7 units tall covers y -3.5 to 3.5 and so also meets Beside, at the same distance as
  // Near. The box turned by 45 degrees reaches 0.71 ahead of its centre: it meets Near after about
  // 1.79 units but would need 4.79 for Far, beyond its limit of 4.
  const Case cases[] = {
      {"ray", [](std::span<RaycastHit2D> h) { return Physics2D::Raycast({0, 0}, {1, 0}, h); },
       [] { return Physics2D::RaycastAll({0, 0}, {1, 0}); }},
      {"circle", [](std::span<RaycastHit2D> h) { return Physics2D::CircleCast({0, 0}, 0.5f, {2, 0}, h); },
       [] { return Physics2D::CircleCastAll({0, 0}, 0.5f, {2, 0}); }},
      {"box", [](std::span<RaycastHit2D> h) { return Physics2D::BoxCast({0, 0}, {1, 7}, 0, {1, 0}, h); },
       [] { return Physics2D::BoxCastAll({0, 0}, {1, 7}, 0, {1, 0}); }},
      {"box turned, cut short", [](std::span<RaycastHit2D> h) { return Physics2D::BoxCast({0, 0}, {1, 1}, 45, {1, 0}, h, 4); },
       [] { return Physics2D::BoxCastAll({0, 0}, {1, 1}, 45, {1, 0}, 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RaycastHit2D> all = c.all();
    // The checks below read the second hit of both results, so the test stops here if there are
    // fewer than two.
    ASSERT_GE(all.size(), 2u);
    RaycastHit2D hits[8];
    int n = c.into(std::span(hits));
    EXPECT_EQ(Names({hits, static_cast<size_t>(n)}), Names(all));
    EXPECT_EQ(hits[1].distance, all[1].distance);
    EXPECT_EQ(c.into(std::span(hits, 1)), 1) << "no more than the array holds";
    EXPECT_EQ(Names({hits, 1}), Names({all.data(), 1}));
    EXPECT_EQ(c.into({}), 0);
  }
  RaycastHit2D hits[8];
  // Without the mask this box would meet all four objects; 1 << 4 leaves Beside, the one on layer
  // 4.
  EXPECT_EQ(Names({hits, static_cast<size_t>(Physics2D::BoxCast({0, 0}, {1, 7}, 0, {1, 0}, hits, INFINITY, 1 << 4))}),
            std::vector<std::string>{"Beside"})
      << "only the layers asked for";
}

// Inside a burst, queries see a collider that is added or disabled, but a moved collider stays at
// its old place for them until the burst ends.
TEST_F(PhysicsForDragging, ABurstOfQueriesSyncsOnceAndAgainWhenAColliderComesOrGoes) {
  GameObject* post = Box("Post", {3, 0, 0});
  RaycastHit2D hits[4];
  auto names = [&] { return Names({hits, static_cast<size_t>(Physics2D::Raycast({0, 0}, {1, 0}, hits))}); };
  {
    // The burst lasts as long as this object, so the closing brace of the block is what ends it.
    Physics2D::QueryBurst burst;
    EXPECT_EQ(names(), std::vector<std::string>{"Post"});
    // Gate spans x 1 to 2 and Post begins at 2.5, so the ray meets Gate first.
    GameObject* gate = Box("Gate", {1.5f, 0, 0});
    EXPECT_EQ(names(), (std::vector<std::string>{"Gate", "Post"})) << "a collider that came is seen";
    gate->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(names(), std::vector<std::string>{"Post"}) << "one that went is gone";
    post->SetPosition({3, 5, 0});  // a move inside the burst waits for its end
    EXPECT_EQ(names(), std::vector<std::string>{"Post"});
  }
  EXPECT_EQ(names(), std::vector<std::string>{}) << "after the burst the move is seen";
}

TEST_F(PhysicsForDragging, ASpritesBoundsAreItsDrawnBoxInTheWorld) {
  struct Case {
    Vec3 scale;
    float degrees;
    Vec2 pivot;
    Bounds2D expected;
  };
  // The sprite is 2 x 1 units and its pivot lies at (2, 2). A centred pivot gives x 1 to 3 and y
  // 1.5 to 2.5; doubling the x scale widens x to 0 to 4; a quarter turn swaps the two extents.
  // With the pivot in the lower left corner the box starts at (2, 2) and ends at (4, 3).
  const Case cases[] = {
      {{1, 1, 1}, 0, {0.5f, 0.5f}, {{1, 1.5f}, {3, 2.5f}}},
      {{2, 1, 1}, 0, {0.5f, 0.5f}, {{0, 1.5f}, {4, 2.5f}}},
      {{1, 1, 1}, 90, {0.5f, 0.5f}, {{1.5f, 1}, {2.5f, 3}}},
      {{1, 1, 1}, 0, {0, 0}, {{2, 2}, {4, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << ", turned " << c.degrees << ", pivot " << c.pivot.x);
    GameObject* o = engine->CreateObject("Picture");
    o->SetLocalPosition({2, 2, 0});
    o->SetLocalScale(c.scale);
    o->SetLocalEulerAngles({0, 0, c.degrees});
    auto* r = o->AddComponent<SpriteRenderer>();
    // This is a copy, so changing the pivot leaves the loaded asset as it was for the next case.
    Sprite sprite = *Sprite::LoadAsset("shape:rect?w=200&h=100");
    sprite.pivot = c.pivot;
    r->sprite = &sprite;
    Bounds2D b = r->bounds();
    EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-4f);
    EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-4f);
    EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-4f);
    EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-4f);
    // The renderer points at the local sprite, which dies with this iteration, so the pointer is
    // cleared first.
    r->sprite = nullptr;
    engine->DestroyImmediate(o);
  }
}

TEST_F(PhysicsForDragging, ADebugLineIsDrawnOverItsFrameOnly) {
  GameObject* camera = engine->CreateObject("Camera");
  camera->tag = "MainCamera";
  camera->SetLocalPosition({0, 0, -10});
  camera->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  // Saves the screen to a temporary file, reads one pixel back as red, green and blue, and removes
  // the file. The process id in the name keeps test runs side by side from overwriting each
  // other's pictures.
  auto shot = [&](const char* name) {
    auto png = std::filesystem::temp_directory_path() / (std::string("pipwick-drag-") + name + "-" +
                                                         std::to_string(getpid()) + ".png");
    EXPECT_TRUE(engine->backend().Screenshot(*engine, png.string()));
    SDL_Surface* s = IMG_Load(png.string().c_str());
    std::filesystem::remove(png);
    EXPECT_NE(s, nullptr);
    // Converting to RGBA32 fixes the byte order to red, green, blue, alpha whatever format the
    // file was loaded in; the offsets below rely on that and on 4 bytes per pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // The pixel at the screen's centre row, 300 pixels right of the centre (world (3, 0)).
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + 540 * rgba->pitch + 1260 * 4;
    std::vector<int> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return rgb;
  };
  engine->Tick();
  // The line is added after the tick, so it belongs to the frame being shown, and it crosses the
  // sampled point (3, 0). The next tick drops it and the pixel is the black background again.
  Debug::DrawLine({-5, 0, 0}, {5, 0, 0}, {1, 0, 0, 1});
  EXPECT_EQ(shot("line"), (std::vector<int>{255, 0, 0}));
  engine->Tick();
  EXPECT_TRUE(engine->debugLines().empty());
  EXPECT_EQ(shot("after"), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace pw
