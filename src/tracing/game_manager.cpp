/*
 * Runs the tracing of a shape, from the press on a stroke's start to the finished shape. Update
 * reads the pointer and casts into the scene; OnStartHitCollider makes the hit stroke current in
 * path and pathFillImage. One of three fill rules then sets fillAmount and calls
 * CheckPathComplete, which closes the stroke and may pass a held finger on through RunOnInto.
 * Meanwhile go lets the cursor follow the pointer, and runOn_ marks a finger that finished one
 * stroke and may enter the next. Both are cleared when the finger lifts or slips.
 */
#include "tracing/game_manager.h"

#include <algorithm>
#include <cmath>

#include "app/device_checker.h"
#include "app/settings.h"
#include "app/menu.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui.h"
#include "tracing/data_manager.h"
#include "tracing/detect_last_pos.h"
#include "tracing/game_play.h"
#include "tracing/path.h"
#include "tracing/scene_support.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"
#include "tracing/stroke_geometry.h"
#include "tracing/timer.h"
#include "tracing/ui_events.h"
#include "tracing/win_dialog.h"

namespace pw::game {

using Quillory::Path;

PW_SCRIPT(GameManager, Monk, isRunning, enableBoundaryLimit, currentPencil, shapeOrder, writeText, path, path2,
          shapeParent, shape, pathFillImage, clickPostion, direction, angle, angleOffset, fillAmount, clockWiseSign,
          hand, cursorDefaultSize, cursorClickSize, targetQuarter, effectsAudioSource, winEffect, WinNew, timer,
          winDialog, completedSFX, correctSFX, wrongSFX, lockedSFX, shapePicture, shapesManager, compoundShape, Btns,
          ShapePnl, go, counter, BubbleSnd, CurrentShape, Monkey, ShapeObjectPnl, Code, shapeObject, ShapeEdit,
          PathNumbers, EventsCode, Source, Source2, ClapSound, SwishSound, AppriSFX, EndAlhpa, CheckPathComplete,
          RadialFill, LinearFill, PointFill, DrawHand, EnableHand, DisableHand2, DisableHand, DrawBrightEffect, Help,
          ResetToStart, ResetToOnce, SetHandDefaultSize, SetHandClickSize, ResetPath, ResetPath2, ReleasePath,
          ResetTargetQuarter, EnableGameManager, DisableGameManager, StartAnimation, WaveIt, PlayCorrectSFX,
          CreateShape, SetShapeOrderColor, OnShapeComplete, ResetShape, NextShape, PreviousShape, LoadNextShape,
          LoadPrevShape, Spell, ResetSounds, ClapSnd, PlayCorrectSFX2, LoadNextLetter)
PW_REQUIRED(GameManager, shapeOrder, shapeParent, hand, WinNew, timer, winDialog, completedSFX, correctSFX, wrongSFX,
            ShapePnl, Monkey, ShapeObjectPnl, Code, Source, Source2, ClapSound, SwishSound, AppriSFX, EndAlhpa)

namespace {

void SetActiveIf(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Null for an unset object as well as for one without a renderer, so callers make a single test.
SpriteRenderer* RendererOf(const Ref<GameObject>& o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

// The hint hand: the shape object's first child.
void HideHintHand(const Shape& s) {
  if (s.gameObject().childCount() == 0) return;
  if (auto* r = s.gameObject().GetChild(0)->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
}

// With a zero direction the cast asks only what lies at this one point.
RaycastHit2D CastAt(Vec3 world) { return Physics2D::Raycast(world.xy(), {0, 0}, INFINITY, DetectLastPos::kShapeLayers); }

}  // namespace

// ---- scene start ----

void GameManager::Awake() {
  if (!instance) instance = this;
  Register();
}

void GameManager::OnDestroy() {
  Unregister();
  // Only the manager that holds the static reference clears it; another one going away leaves it
  // alone.
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  // Read before the hand is shrunk to nothing below, or both cursor sizes would be zero.
  cursorDefaultSize = hand->localScale();
  cursorClickSize = cursorDefaultSize * (1 / 1.2f);
  hand->SetLocalScale({0, 0, 0});
  if (!ShapesManager::shapesManagerReference.empty()) shapesManager = ShapesManager::Current();
  if (currentPencil) currentPencil->EnableSelection();
  WinNew->SetActive(false);
  targetQuarter = 90;
  SetShapeOrderColor();
  CreateShape();
  if (!effectsAudioSource)
    if (GameObject* sources = Engine::Get().Find("AudioSources")) {
      auto all = sources->GetComponents<AudioSource>();
      // The fallback is the second source of the "AudioSources" object; with fewer than two,
      // effectsAudioSource stays unset.
      if (all.size() > 1) effectsAudioSource = all[1];
    }
  if (DeviceChecker::Tablet && Monk) Monk->SetLocalScale({105, 105, 105});
}

// ---- input loop ----

void GameManager::Update() {
  const Input& input = Engine::Get().input();
  // Comes before the press is handled, so the cursor starts to follow one frame after go is set.
  if (input.GetMouseButton()) DrawHand(GetCurrentPlatformClickPosition());
  if (!shape || shape->completed) return;

  if (input.GetMouseButtonDown()) {
    hit2d = CastAt(GetCurrentPlatformClickPosition());
    if (hit2d) {
      const std::string& tag = hit2d.collider->gameObject().tag;
      if (tag == "Start") {
        SetActiveIf(BubbleSnd, true);
        go = true;
        // A stroke begun while the shape still grows may go astray through no fault of the
        // child: it counts as an attempt only once it traces its stroke.
        introAttempt_ = introPlaying;
        if (!introAttempt_) ++counter;
        attemptTraced_ = false;
        // Must precede TouchShape, which switches off the start collider of the path chosen here.
        OnStartHitCollider(hit2d);
        // Drops an EnableTracingHand still waiting from the last lift, which would bring up the
        // hint in the middle of the stroke.
        shape->CancelInvoke();
        TouchShape();
        HideHintHand(*shape);
      } else if (tag == "Collider") {
        TouchShape();
      }
    }
  } else if (input.GetMouseButtonUp()) {
    SetActiveIf(BubbleSnd, false);
    go = false;
    runOn_ = false;
    DetectLastPos::OutOfBound = false;
    // The hint waits half a second after the lift; a new press on a start cancels it.
    if (!shape->TraceStarted) shape->Invoke("EnableTracingHand", 0.5f);
    ResetPath2();
  } else if (runOn_ && !path && input.GetMouseButton()) {
    // The finger that finished a stroke travels on (round the rest of a circle, say) into
    // the next stroke's start: it goes on tracing without lifting.
    hit2d = CastAt(GetCurrentPlatformClickPosition());
    if (hit2d && hit2d.collider->gameObject().tag == "Start") RunOnInto(hit2d);
  }

  if (!isRunning || !path || !pathFillImage || path->completed) return;
  if (enableBoundaryLimit) {
    Vec3 pointer = GetCurrentPlatformClickPosition();
    hit2d = CastAt(pointer);
    // Off the shape, or off the stroke's own line or ring (on another stroke, or across the
    // middle of a circle): the attempt fails.
    if (!hit2d || !path->WithinCorridor(pointer.xy())) {
      Slip();
      // Slip has cleared path, which the switch below would read.
      return;
    }
  }
  // The flag is true while the pointer is over the tracing area, so outside it the fill simply
  // stays where it is.
  if (!DetectLastPos::OutOfBound) return;
  switch (path->fillMethod) {
    case Path::FillMethod::Point: PointFill(); break;
    case Path::FillMethod::Linear: LinearFill(); break;
    case Path::FillMethod::Radial: RadialFill(); break;
  }
}

void GameManager::OnStartHitCollider(const RaycastHit2D& hit) {
  // The collider may sit on a child of the stroke, so the search goes upwards.
  Path* hitPath = hit.collider ? hit.collider->gameObject().GetComponentInParent<Path>() : nullptr;
  path = path2 = hitPath;
  pathFillImage = hitPath ? hitPath->FillImage() : nullptr;
  // A finished stroke, or one whose turn has not come, is refused: path stays null and Update
  // fills nothing.
  if (!hitPath || hitPath->completed || !shape || !shape->IsCurrentPath(hitPath)) {
    path = nullptr;
    pathFillImage = nullptr;
    return;
  }
  hitPath->tracedOne = true;
  hitPath->StopAllRoutines();
  if (pathFillImage && currentPencil) pathFillImage->color = currentPencil->value;
  // Makes the touched stroke's own shape the current one, so what the callers do to shape
  // afterwards applies to that shape.
  if (hitPath->shape && !hitPath->shape->enablePriorityOrder) shape = hitPath->shape;
}

// ---- fill rules ----

void GameManager::RadialFill() {
  clickPostion = GetCurrentPlatformClickPosition();
  Vec3 centre = path->gameObject().position();
  direction = {clickPostion.x - centre.x, clickPostion.y - centre.y};
  clockWiseSign = pathFillImage->fillClockwise ? 1.f : -1.f;
  switch (pathFillImage->fillOrigin) {
    case 0: angleOffset = 0; break;
    case 1: angleOffset = clockWiseSign * 90; break;
    case 2: angleOffset = -180; break;
    case 3: angleOffset = clockWiseSign * -90; break;
    default: angleOffset = 0; break;
  }
  // Gives the angle travelled from the fill's origin in its own turning direction. For a clockwise
  // fill with origin 2 and the pointer straight right of the centre, atan2 gives -90, the offset
  // makes it -270, and the added turn 90. With no radialAngleOffset that fills a quarter.
  float a = std::atan2(direction.x * -clockWiseSign, -direction.y) * 57.29578f + angleOffset;
  if (a < 0) a += 360;
  a = std::isnan(a) ? 0 : std::clamp(a, 0.f, 360.f);
  angle = a - path->radialAngleOffset;
  if (path->quarterRestriction) {
    // An angle beyond the current limit empties the fill, so the finger cannot jump ahead round
    // the circle. The negated comparison also catches a NaN.
    if (!(angle >= 0) || angle > targetQuarter) {
      pathFillImage->fillAmount = 0;
      return;
    }
    // The limit moves ahead once the finger passes half of it: at 90, an angle of 50 raises it to
    // 180; at 180, an angle of 95 raises it to 270. Falling back below 45 at a limit of 270
    // returns it to 90, while 100 leaves it at 270.
    float t = angle >= targetQuarter * 0.5f ? targetQuarter + 90 : angle < 45 ? 90 : targetQuarter;
    targetQuarter = std::clamp(t, 90.f, 360.f);
  }
  // Without the quarter rule, radialAngleOffset can make the angle negative; its size is then what
  // counts.
  fillAmount = std::fabs(angle / 360);
  pathFillImage->fillAmount = std::clamp(fillAmount, 0.f, 1.f);
  CheckPathComplete();
}

void GameManager::LinearFill() {
  clickPostion = GetCurrentPlatformClickPosition();
  LinearEnds ends = LinearEndsOf(*path);
  Vec2 s = ends.start, e = ends.end;
  // The pointer is clamped to the box between the two ends, so the fill stays within 0 to 1. From
  // (0, 0) to (4, 0), a pointer at (3, 2) becomes (3, 0) and fills 0.75. On a slanted stroke this
  // is the distance from the start, not a projection: from (0, 0) to (3, 4), a pointer at (3, 0)
  // fills 3 / 5.
  float x = std::clamp(clickPostion.x, std::min(s.x, e.x), std::max(s.x, e.x));
  float y = std::clamp(clickPostion.y, std::min(s.y, e.y), std::max(s.y, e.y));
  clickPostion.x = x;
  clickPostion.y = y;
  Vec2 along = e - s, reached = Vec2{x, y} - s;
  float length = std::sqrt(Vec2::Dot(along, along));
  // A stroke of no length never fills.
  fillAmount = length > 0 ? std::sqrt(Vec2::Dot(reached, reached)) / length : 0;
  pathFillImage->fillAmount = fillAmount;
  CheckPathComplete();
}

// A dot has no length to follow, so it is full the first time Update gets here.
void GameManager::PointFill() {
  fillAmount = 1;
  pathFillImage->fillAmount = 1;
  CheckPathComplete();
}

// ---- stroke completion ----

void GameManager::CheckPathComplete() {
  // A completeOffset below 1 lets a stroke finish a little before its end.
  if (!path || fillAmount < path->completeOffset) return;
  SetActiveIf(BubbleSnd, false);
  Path* done = path.get();
  done->completed = true;
  // Counts once per press, however many strokes the finger runs through. A press made during the
  // intro was not added to counter then, so it is added here.
  if (!attemptTraced_) {
    attemptTraced_ = true;
    ++tracingAttempts_;
    if (introAttempt_) ++counter;
  }
  done->AutoFill();
  done->SetNumbersVisibility(false);
  // Cleared now so that a later ResetPath or ResetPath2 does not act on the finished stroke.
  path = nullptr;
  pathFillImage = nullptr;
  bool shapeDone = CheckShapeComplete();
  go = false;
  if (shapeDone) {
    shape->completed = true;
    OnShapeComplete();
  } else {
    shape->TraceStarted = false;
    if (!compoundShape) FireMascot("Talk");
    StartRoutine("PlayCorrectSFX");
  }
  // Tested again because OnShapeComplete may have run since the last use.
  if (!shape) return;
  shape->ShowPathNumbers(shape->GetCurrentPathIndex());
  if (shape->completed) return;
  // If no start lies under the finger yet, this lets Update go on looking while the button is
  // held.
  runOn_ = Engine::Get().input().GetMouseButton();
  hit2d = CastAt(GetCurrentPlatformClickPosition());
  if (hit2d && hit2d.collider->gameObject().tag == "Start") RunOnInto(hit2d);
}

void GameManager::RunOnInto(const RaycastHit2D& hit) {
  Path* next = hit.collider->gameObject().GetComponentInParent<Path>();
  if (!next || next->completed || !shape || !shape->IsCurrentPath(next)) return;
  // Both callers arrive with path null, so this only returns targetQuarter to 90; a finished
  // circle can leave it as high as 360.
  ResetPath();
  OnStartHitCollider(hit);
  if (!path) return;
  // The same finger goes on: no new attempt, and the cursor keeps following it.
  go = true;
  runOn_ = false;
  TouchShape();
}

void GameManager::TouchShape() {
  // A touch on the shape: the hint hand stops, the cursor shows, and the stroke being traced
  // does not see its own start collider again.
  shape->TraceStarted = true;
  shape->DisableTracingHand();
  EnableHand();
  if (path && path->StartCollider)
    if (auto* box = path->StartCollider->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void GameManager::Slip() {
  if (SoundOn()) PlayOn(Source2, wrongSFX);
  ResetPath();
  // The attempt is over: the stroke's dots come back with the cursor at its start, and the
  // hint hand shows it again once the finger lifts.
  go = false;
  runOn_ = false;
  shape->TraceStarted = false;
  shape->ShowPathNumbers(shape->GetCurrentPathIndex());
}

bool GameManager::CheckShapeComplete() const {
  if (!shape) return false;
  // An unset entry counts as unfinished, while a shape with no strokes counts as complete.
  return std::all_of(shape->paths.begin(), shape->paths.end(), [](const Ref<Path>& p) { return p && p->completed; });
}

Routine GameManager::PlayCorrectSFX() {
  co_await Wait(0.0001);
  if (!SoundOn()) co_return;
  PlayOn(Source2, correctSFX);
  // The praise starts a quarter of a second before the correct sound ends: a clip of 1 s waits
  // 0.75 s. Clips shorter than that wait not at all. Both play on Source2, so the praise takes
  // over from the tail of the first.
  co_await Wait(std::max(0.f, correctSFX->length - 0.25f));
  if (!AppriSFX.empty()) PlayOn(Source2, AppriSFX[static_cast<size_t>(Random::Range(0, static_cast<int>(AppriSFX.size())))]);
}

// ---- the hand ----

void GameManager::DrawHand(Vec3 position) {
  // The cursor moves only during an accepted press and over the tracing area; its own z is kept so
  // that its depth does not change.
  if (!DetectLastPos::OutOfBound || !go) return;
  hand->SetPosition({position.x, position.y, hand->position().z});
  LastP = position;
}

void GameManager::EnableHand() {
  if (auto* r = RendererOf(hand)) r->SetEnabled(true);
}

void GameManager::DisableHand2() {
  if (auto* r = RendererOf(hand)) r->SetEnabled(false);
}

void GameManager::ResetToStart(Vec3 position) {
  hand->SetPosition({position.x, position.y, hand->position().z});
  EnableHand();
}

void GameManager::ResetToOnce() {
  if (shape) shape->ResetHand();
  EnableHand();
}

void GameManager::SetHandDefaultSize() { hand->SetLocalScale(cursorDefaultSize); }

void GameManager::SetHandClickSize() { hand->SetLocalScale(cursorClickSize); }

// ---- resets ----

void GameManager::ResetPath() {
  if (path) path->Reset();
  path = nullptr;
  pathFillImage = nullptr;
  // The next radial stroke has to begin in its first quarter again.
  targetQuarter = 90;
}

void GameManager::ResetPath2() {
  if (path) path->Reset2();
  path = nullptr;
  pathFillImage = nullptr;
}

// Lets go of the stroke without calling its reset, so its fill stays as it is.
void GameManager::ReleasePath() {
  path = nullptr;
  pathFillImage = nullptr;
}

void GameManager::StartAnimation() {
  if (!shape) return;
  shape->EnableTracingHand();
  Debug::Log("SHape name : " + shape->gameObject().name);
}

void GameManager::WaveIt() { FireMascot("Wave"); }

// ---- helpers ----

Vec3 GameManager::GetCurrentPlatformClickPosition() {
  Camera* camera = Camera::main();
  Vec2 screen = Engine::Get().input().mousePosition();
  // With no main camera the screen position is returned unconverted.
  if (!camera) return {screen.x, screen.y, 0};
  Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = 0;
  return world;
}

void GameManager::FireMascot(const std::string& trigger) { Monkey->SetTrigger(trigger); }

bool GameManager::SoundOn() const { return settings::SoundOn(); }

void GameManager::PlayOn(const Ref<AudioSource>& source, const AudioClip* clip) {
  // Returning before the source is touched leaves whatever it is playing undisturbed.
  if (!clip) return;
  source->clip = clip;
  source->Play();
}

std::vector<Vec2> GameManager::CurrentStrokeOnScreen() const {
  Camera* camera = Camera::main();
  if (!camera || !shape || shape->completed) return {};
  int index = shape->GetCurrentPathIndex();
  // A negative index means there is no current stroke; it must be ruled out before the cast to
  // size_t turns it into a huge one.
  if (index < 0 || !shape->paths[static_cast<size_t>(index)]) return {};
  std::vector<Vec2> out;
  for (Vec2 p : StrokeRoute(*shape->paths[static_cast<size_t>(index)]))
    out.push_back(camera->WorldToScreenPoint({p.x, p.y, 0}).xy());
  return out;
}

}  // namespace pw::game
