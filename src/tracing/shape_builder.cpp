#include "tracing/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tracing/glyph_book.h"
#include "tracing/hint_hand_on_screen.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shape_sizing.h"

namespace pw::game {

using Quillory::Path;

namespace {

// World sizes, whatever the shape's scale: what a small finger needs.
constexpr float kInk = 0.62f;         // ink width
constexpr float kGuide = 0.95f;       // the grey track under the ink
constexpr float kCorridor = 0.95f;    // half the width of the outline colliders
constexpr float kRingShare = 0.6f;    // an arc's corridor at most this share of its radius
constexpr float kStartBox = 1.5f;     // side of a start collider
// A stroke that the next one continues completes this close to its end, inside the next
// start collider, so that the finger runs on without lifting. Not a full circle: its rule's
// angle turns back to 0 at its end, so a finger that overshoots would empty it.
constexpr float kRunOnReach = 0.45f;
constexpr float kCompleteShare = 0.85f;
constexpr float kMarkerFirst = 0.55f, kMarkerSecond = 0.4f;
constexpr float kHandSize = 1.6f;
// The largest shape, in world units: the view is 10.8 high and at least 14.4 wide (4:3), with
// the pencils at its right edge.
constexpr float kMaxWidth = 9.6f, kMaxHeight = 7.2f;
constexpr float kGlyphGap = 1.2f;     // between the glyphs of a number or a word, in world units
constexpr float kArcSegmentDegrees = 20;
constexpr float kHintSeconds = 1.6f, kHintPause = 0.6f;
constexpr const char* kGuideColor = "DCE3EC";

struct Placed {
  const Glyph* glyph;
  char c;
  float x;  // left edge
};

struct Layout {
  float scale = 1;          // glyph units to world units
  Vec2 centre{};            // glyph point shown at the shape's origin
  float local = 1;          // glyph units to the shape's local units
  float unitsPerWorld = 1;  // the shape's local units in a world unit
};

std::string Num(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

GameObject* Child(GameObject& parent, const std::string& name, Vec3 position = {}) {
  auto object = std::make_unique<GameObject>(name);
  object->SetLocalPosition(position);
  return parent.AddChild(std::move(object));
}

Image& AddImage(GameObject& o, const std::string& sprite, Vec2 size) {
  auto* rect = o.AddComponent<RectTransform>();
  rect->sizeDelta = size;
  auto* image = o.AddComponent<Image>();
  image->sprite = Sprite::LoadAsset(sprite);
  image->raycastTarget = false;
  return *image;
}

void AddBox(GameObject& parent, const std::string& name, Vec2 centre, float degrees, Vec2 size) {
  GameObject* box = Child(parent, name, {centre.x, centre.y, 0});
  box->tag = "Collider";
  box->SetLocalEulerAngles({0, 0, degrees});
  box->AddComponent<BoxCollider2D>()->size = size;
}

float Degrees(Vec2 v) { return std::atan2(v.y, v.x) / kDegToRad; }

float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360;
  if (a > 359.999f) a = 0;
  return a;
}

// The radial fill of an arc: the ink fills from a cardinal origin at or just before the arc's
// start (so the fill rule's angle never wraps on the way), the image turned so that its
// origin lies on the start, and the rule's offsets set from the sweep.
struct RadialSetup {
  int origin;          // 0 bottom, 1 right, 2 top, 3 left
  float turn;          // the ink image's rotation, degrees
  float angleOffset;   // radialAngleOffset
  float localStart;    // the arc's start in the image's own frame
};

RadialSetup SetUpRadial(float start, float sweep) {
  bool anticlockwise = sweep > 0;
  float s = Wrap360(start);
  float cardinal = anticlockwise ? std::floor(s / 90 + 1e-4f) * 90 : std::ceil(s / 90 - 1e-4f) * 90;
  cardinal = Wrap360(cardinal);
  RadialSetup r{};
  static const std::map<int, int> originOf = {{270, 0}, {0, 1}, {90, 2}, {180, 3}};
  r.origin = originOf.at(static_cast<int>(std::lround(cardinal)) % 360);
  r.angleOffset = Wrap360(anticlockwise ? s - cardinal : cardinal - s);
  r.turn = anticlockwise ? r.angleOffset : -r.angleOffset;
  r.localStart = cardinal;
  return r;
}

// Lengths of an image's sprite options are in the image's own units.
std::string ArcSprite(float localStart, float sweep, float thickness, const char* color) {
  float from = sweep > 0 ? localStart : localStart + sweep;
  float to = sweep > 0 ? localStart + sweep : localStart;
  if (std::fabs(sweep) >= 360) from = to = localStart;
  std::string key = "shape:arc_band?start=" + Num(Wrap360(from)) + "&end=" + Num(Wrap360(to)) +
                    "&thickness=" + Num(thickness);
  if (color) key += std::string("&color=#") + color;
  return key;
}

// One marker: tagged "Number", with a "Select" animator; its sprite carries its colour, since
// the markers' image colour only says how opaque it is.
GameObject* AddMarker(GameObject& numbers, const std::string& name, Vec2 at, float size, const char* color) {
  GameObject* marker = Child(numbers, name, {at.x, at.y, 0});
  marker->tag = "Number";
  AddImage(*marker, std::string("shape:circle?color=#") + color, {size, size});
  marker->AddComponent<Animator>()->controller = AnimatorControllerAsset::LoadAsset("tracing_marker");
  return marker;
}

// The fill at which a stroke of this length (glyph units) counts as traced, as a share of its
// whole fill (a partial arc fills only its sweep's share of a turn).
float CompleteOffset(float length, float wholeFill, bool runsOn, float unitsPerWorld) {
  float share = kCompleteShare;
  if (runsOn && length > 0) share = std::max(share, 1 - kRunOnReach * unitsPerWorld / length);
  return share * wholeFill;
}

// The stroke object "Path-a-b" with children Start, Fill and Numbers, and its grey track under
// "Tracks", which is drawn before every stroke so that no track covers finished ink.
Path& AddStroke(GameObject& paths, GameObject& tracks, const GlyphStroke& g, int firstPoint, float unitsPerWorld,
                bool runsOn) {
  const std::string points = std::to_string(firstPoint) + "-" + std::to_string(firstPoint + 1);
  GameObject* o = Child(paths, "Path-" + points);
  o->tag = "Path";
  auto* path = o->AddComponent<Path>();
  auto* rect = o->AddComponent<RectTransform>();
  const float ink = kInk * unitsPerWorld, guide = kGuide * unitsPerWorld;
  path->corridor = kCorridor;
  Vec2 firstLocal{}, lastLocal{};
  GameObject* start = Child(*o, "Start");
  GameObject* fill = Child(*o, "Fill");
  fill->tag = "Fill";
  GameObject* numbers = Child(*o, "Numbers");
  Image* inkImage = nullptr;
  std::string trackSprite;
  Vec2 trackSize{};

  switch (g.kind) {
    case GlyphStroke::Kind::Line: {
      Vec2 d = g.to - g.from;
      float length = std::sqrt(Vec2::Dot(d, d));
      Vec2 mid = (g.from + g.to) * 0.5f;
      o->SetLocalPosition({mid.x, mid.y, 0});
      o->SetLocalEulerAngles({0, 0, Degrees(d) + 90});
      path->fillMethod = Path::FillMethod::Linear;
      path->type = Path::ShapeType::Vertical;
      rect->sizeDelta = {ink, length};
      path->completeOffset = CompleteOffset(length, 1, runsOn, unitsPerWorld);
      firstLocal = {0, length / 2};
      lastLocal = {0, -length / 2};
      trackSprite = std::string("shape:rounded_panel?radius=999&color=#") + kGuideColor;
      trackSize = {guide, length + guide};
      // Round ends beyond both points, as the track has, so that the ink reaches a corner (A's
      // apex) instead of stopping its half width short of it.
      inkImage = &AddImage(*fill, "shape:rounded_panel?radius=999", {ink, length + ink});
      inkImage->fillMethod = FillMethod::Vertical;
      inkImage->fillOrigin = static_cast<int>(OriginVertical::Top);
      break;
    }
    case GlyphStroke::Kind::Arc: {
      o->SetLocalPosition({g.centre.x, g.centre.y, 0});
      path->fillMethod = Path::FillMethod::Radial;
      RadialSetup setup = SetUpRadial(g.start, g.sweep);
      path->radialAngleOffset = setup.angleOffset;
      path->completeOffset = CompleteOffset(std::fabs(g.sweep) * kDegToRad * g.radius, std::fabs(g.sweep) / 360,
                                            runsOn, unitsPerWorld);
      // Across the middle of a small circle is no way round it.
      path->corridor = std::min(kCorridor, kRingShare * g.radius / unitsPerWorld);
      float diameter = 2 * g.radius + ink, guideDiameter = 2 * g.radius + guide;
      rect->sizeDelta = {diameter, diameter};
      firstLocal = g.First() - g.centre;
      lastLocal = g.Last() - g.centre;
      trackSprite = ArcSprite(g.start, g.sweep, guide, kGuideColor);
      trackSize = {guideDiameter, guideDiameter};
      inkImage = &AddImage(*fill, ArcSprite(setup.localStart, g.sweep, ink, nullptr), {diameter, diameter});
      fill->SetLocalEulerAngles({0, 0, setup.turn});
      inkImage->fillMethod = FillMethod::Radial360;
      inkImage->fillOrigin = setup.origin;
      inkImage->fillClockwise = g.sweep < 0;
      break;
    }
    case GlyphStroke::Kind::Dot: {
      o->SetLocalPosition({g.from.x, g.from.y, 0});
      path->fillMethod = Path::FillMethod::Point;
      rect->sizeDelta = {ink * 2, ink * 2};
      trackSprite = std::string("shape:circle?color=#") + kGuideColor;
      trackSize = {guide * 1.6f, guide * 1.6f};
      inkImage = &AddImage(*fill, "shape:circle", {ink * 1.8f, ink * 1.8f});
      inkImage->fillMethod = FillMethod::Radial360;
      break;
    }
  }
  GameObject* track = Child(tracks, "Track-" + points, o->localPosition());
  track->SetLocalEulerAngles(o->localEulerAngles());
  AddImage(*track, trackSprite, trackSize);
  inkImage->type = ImageType::Filled;
  inkImage->fillAmount = 0;
  // Above the outline colliders, so that a touch on a stroke's start begins it.
  start->SetLocalPosition({firstLocal.x, firstLocal.y, -0.5f});
  start->tag = "Start";
  start->AddComponent<BoxCollider2D>()->size = {kStartBox * unitsPerWorld, kStartBox * unitsPerWorld};
  path->StartCollider = start;
  path->StartFirstPos = start->localPosition();
  // The end dot first, so that the start dot is drawn over it where a circle ends at its start.
  if (g.kind != GlyphStroke::Kind::Dot)
    path->secondNumber = AddMarker(*numbers, std::to_string(firstPoint + 1), lastLocal, kMarkerSecond * unitsPerWorld,
                                   "F0643C");
  path->firstNumber = AddMarker(*numbers, std::to_string(firstPoint), firstLocal, kMarkerFirst * unitsPerWorld, "2FA84F");
  if (g.kind == GlyphStroke::Kind::Dot) path->secondNumber = path->firstNumber;
  return *path;
}

// Boxes along each stroke, wide enough for a finger.
void AddOutline(GameObject& collider, const GlyphStroke& g, int index, float unitsPerWorld) {
  const float corridor = kCorridor * unitsPerWorld;
  const std::string name = "Outline-" + std::to_string(index);
  switch (g.kind) {
    case GlyphStroke::Kind::Line: {
      Vec2 d = g.to - g.from;
      float length = std::sqrt(Vec2::Dot(d, d));
      AddBox(collider, name, (g.from + g.to) * 0.5f, Degrees(d), {length + 2 * corridor, 2 * corridor});
      break;
    }
    case GlyphStroke::Kind::Arc: {
      int pieces = std::max(2, static_cast<int>(std::ceil(std::fabs(g.sweep) / kArcSegmentDegrees)));
      for (int i = 0; i < pieces; ++i) {
        float a0 = (g.start + g.sweep * static_cast<float>(i) / pieces) * kDegToRad;
        float a1 = (g.start + g.sweep * static_cast<float>(i + 1) / pieces) * kDegToRad;
        Vec2 p0 = g.centre + Vec2{std::cos(a0), std::sin(a0)} * g.radius;
        Vec2 p1 = g.centre + Vec2{std::cos(a1), std::sin(a1)} * g.radius;
        Vec2 d = p1 - p0;
        float chord = std::sqrt(Vec2::Dot(d, d));
        float sagitta = g.radius * (1 - std::cos((a1 - a0) / 2));
        Vec2 mid = (p0 + p1) * 0.5f;
        // Centred between the chord and the arc.
        Vec2 outward = mid - g.centre;
        float out = std::sqrt(Vec2::Dot(outward, outward));
        if (out > 0) mid = mid + outward * (sagitta / 2 / out);
        AddBox(collider, name + "-" + std::to_string(i), mid, Degrees(d), {chord + corridor, 2 * corridor + sagitta});
      }
      break;
    }
    case GlyphStroke::Kind::Dot:
      AddBox(collider, name, g.from, 0, {2 * corridor, 2 * corridor});
      break;
  }
}

std::vector<Vec2> HintRoute(const GlyphStroke& g) {
  if (g.kind != GlyphStroke::Kind::Arc) return {g.First(), g.Last()};
  std::vector<Vec2> out;
  int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(g.sweep) / 10)));
  for (int i = 0; i <= steps; ++i) {
    float a = (g.start + g.sweep * static_cast<float>(i) / steps) * kDegToRad;
    out.push_back(g.centre + Vec2{std::cos(a), std::sin(a)} * g.radius);
  }
  return out;
}

// The hint hand walks each stroke, its fingertip on the line: a state per stroke, entered while
// its bool is on. Kept by the engine under `key`, with the template that points to it.
const AnimatorControllerAsset* HintController(const std::string& key, const std::string& shapeName,
                                              const std::vector<std::string>& pathNames,
                                              const std::vector<std::vector<Vec2>>& routes) {
  using namespace animation;
  auto c = std::make_shared<AnimatorController>();
  c->file = "tracing hint hand of " + shapeName;
  c->parameters = {shapeName, "Completed"};
  c->isTrigger = {true, false};
  c->targets = {"TracingHand"};
  c->channels = {kPosition | kAlpha};
  State idle;
  idle.name = "Idle";
  idle.loop = true;
  idle.length = 1;
  idle.tracks.push_back({0, kAlpha, {{0, {0, 0, 0, 0}, nullptr}}});
  c->states.push_back(idle);
  for (size_t i = 0; i < pathNames.size(); ++i) {
    c->parameters.push_back(pathNames[i]);
    c->isTrigger.push_back(false);
    int parameter = static_cast<int>(c->parameters.size()) - 1;
    State walk;
    walk.name = pathNames[i];
    walk.loop = true;
    walk.length = kHintSeconds + kHintPause;
    Track position{0, kPosition, {}};
    const auto& route = routes[i];
    for (size_t k = 0; k < route.size(); ++k) {
      float t = route.size() > 1 ? kHintSeconds * static_cast<float>(k) / static_cast<float>(route.size() - 1) : 0;
      position.keys.push_back({t, {route[k].x, route[k].y, 0, 0}, nullptr});
    }
    walk.tracks.push_back(position);
    walk.tracks.push_back({0, kAlpha, {{0, {1, 0, 0, 0}, nullptr}}});
    c->states.push_back(walk);
    int state = static_cast<int>(c->states.size()) - 1;
    c->transitions.push_back({-1, state, -1, parameter, true, false});
    c->transitions.push_back({state, 0, -1, parameter, false, false});
  }
  auto asset = std::make_unique<AnimatorControllerAsset>();
  asset->controller = c;
  asset->name = c->file;
  auto& controllers = Engine::Get().assets().controllers;
  return (controllers[key] = std::move(asset)).get();
}

// One traceable shape from glyphs placed side by side, in glyph units around `layout.centre`.
// `title` names the hint hand's parameters: a word's letters carry the word's. `key` is the
// engine's name for its hint controller.
std::unique_ptr<GameObject> BuildShape(const std::string& key, const std::string& name, const std::string& title,
                                       const std::vector<Placed>& glyphs, const Layout& layout) {
  auto root = std::make_unique<GameObject>(name);
  const float unitsPerWorld = layout.unitsPerWorld;
  auto* shape = root->AddComponent<Shape>();

  GameObject* hint = Child(*root, "TracingHand", {0, 0, -1});
  hint->SetLocalScale({unitsPerWorld, unitsPerWorld, 1});
  auto* hand = hint->AddComponent<SpriteRenderer>();
  hand->sprite = HintHandOnScreen::Picture(static_cast<int>(kHandSize * 100));
  hand->sortingOrder = 5;
  hint->AddComponent<HintHandOnScreen>();

  float top = 0, left = 1e9f, right = -1e9f;
  for (const Placed& p : glyphs) {
    left = std::min(left, p.x);
    right = std::max(right, p.x + p.glyph->width);
    top = std::max(top, p.c >= 'a' && p.c <= 'z' && std::string("bdfhklt").find(p.c) == std::string::npos ? 5.f : 10.f);
  }
  GameObject* marker = Child(*root, "Marker", {((left + right) / 2 - layout.centre.x) * layout.local,
                                               (top + 1.2f - layout.centre.y) * layout.local, 0});
  AddImage(*marker, "shape:arrow?direction=down&color=#FF9800", {0.9f * unitsPerWorld, 0.9f * unitsPerWorld});

  GameObject* collider = Child(*root, "Collider");
  shape->ColliderShape = collider;
  GameObject* tracks = Child(*root, "Tracks");
  GameObject* paths = Child(*root, "Paths");

  std::vector<std::string> pathNames;
  std::vector<std::vector<Vec2>> routes;
  std::vector<GlyphStroke> strokes;
  for (const Placed& p : glyphs)
    for (GlyphStroke g : p.glyph->strokes) {
      Vec2 shift{p.x - layout.centre.x, -layout.centre.y};
      g.from = (g.from + shift) * layout.local;
      g.to = (g.to + shift) * layout.local;
      g.centre = (g.centre + shift) * layout.local;
      g.radius *= layout.local;
      strokes.push_back(g);
    }
  int point = 1;
  for (size_t k = 0; k < strokes.size(); ++k) {
    const GlyphStroke& g = strokes[k];
    bool runsOn = false;
    if (k + 1 < strokes.size() && !(g.kind == GlyphStroke::Kind::Arc && std::fabs(g.sweep) >= 360)) {
      Vec2 gap = strokes[k + 1].First() - g.Last();
      runsOn = std::sqrt(Vec2::Dot(gap, gap)) < kRunOnReach * unitsPerWorld;
    }
    shape->paths.push_back(&AddStroke(*paths, *tracks, g, point, unitsPerWorld, runsOn));
    AddOutline(*collider, g, static_cast<int>(routes.size()), unitsPerWorld);
    pathNames.push_back(title + "-" + std::to_string(point) + "-" + std::to_string(point + 1));
    routes.push_back(HintRoute(g));
    point += 2;
  }
  root->AddComponent<Animator>()->controller =
      HintController(key, name, pathNames, routes);
  return root;
}

bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

std::vector<Placed> PlaceGlyphs(const std::string& title, float gap) {
  const GlyphBook& book = Glyphs();
  std::vector<Placed> out;
  float x = 0;
  for (char c : title) {
    auto it = book.find(c);
    if (it == book.end()) throw ContentError("tracing/glyphs.txt: there is no glyph '" + std::string(1, c) + "'");
    out.push_back({&it->second, c, x});
    x += it->second.width + gap;
  }
  return out;
}

Layout FitLayout(const std::vector<Placed>& glyphs) {
  float width = glyphs.back().x + glyphs.back().glyph->width;
  bool small = std::any_of(glyphs.begin(), glyphs.end(), [](const Placed& p) { return IsSmall(p.c); });
  float bottom = small ? -4.5f : 0, top = 10;
  Layout l;
  l.scale = std::min(kMaxWidth / width, kMaxHeight / (top - bottom));
  l.centre = {width / 2, (bottom + top) / 2};
  return l;
}

// The shape's own scale and local units for the size the tracing scene gives the entry on a
// phone, so that the glyphs come out `layout.scale` large in the world.
float FitToSizing(ShapeKind kind, int index, Layout& layout) {
  const int game = kind == ShapeKind::Number ? 0 : kind == ShapeKind::Word ? 3 : 2;
  const int letterType = kind == ShapeKind::Capital ? 0 : kind == ShapeKind::Small ? 1 : 2;
  ShapeSizing sizing = SizingFor(game, letterType, index, false);
  float own = sizing.set && !sizing.templateScale ? sizing.shape : 1;
  float toWorld = kShapeCanvasScale * sizing.panel.value_or(1) * own;
  layout.local = layout.scale / toWorld;
  layout.unitsPerWorld = 1 / toWorld;
  return own;
}

const char* Suffix(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Number: return "Number";
    case ShapeKind::Capital: return "Upper";
    case ShapeKind::Small: return "Lower";
    case ShapeKind::Word: return "Word";
  }
  return "";
}

// `key` names the template in the engine's caches; no file template can have it (a '/').
std::unique_ptr<GameObject> Build(const std::string& key, ShapeKind kind, const std::string& title, int index) {
  // The gap is a world size, so it depends on the scale, which depends on the gap.
  std::vector<Placed> glyphs = PlaceGlyphs(title, 0);
  Layout layout = FitLayout(glyphs);
  for (int round = 0; round < 3 && glyphs.size() > 1; ++round) {
    glyphs = PlaceGlyphs(title, kGlyphGap / layout.scale);
    layout = FitLayout(glyphs);
  }
  const float own = FitToSizing(kind, index, layout);
  if (kind != ShapeKind::Word) {
    auto root = BuildShape(key, title + "-" + Suffix(kind), title, glyphs, layout);
    root->SetLocalScale({own, own, 1});
    return root;
  }
  auto word = std::make_unique<GameObject>(title + "-" + Suffix(kind));
  word->SetLocalScale({own, own, 1});
  auto* compound = word->AddComponent<CompoundShape>();
  compound->text = title;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Placed& p = glyphs[i];
    Layout own = layout;
    own.centre = {layout.centre.x - p.x, layout.centre.y};
    GameObject* letter = word->AddChild(BuildShape(key + "/" + std::to_string(i), std::string(1, p.c) + "-Lower",
                                                   title, {Placed{p.glyph, p.c, 0}}, own));
    compound->shapes.push_back(letter->GetComponent<Shape>());
  }
  return word;
}

}  // namespace

GameObject* ShapeTemplate(ShapeKind kind, const std::string& title, int index) {
  auto& templates = Engine::Get().assets().templates;
  const std::string key = "tracing/" + title + "-" + Suffix(kind);
  auto it = templates.find(key);
  if (it == templates.end()) it = templates.emplace(key, Build(key, kind, title, index)).first;
  return it->second.get();
}

}  // namespace pw::game
