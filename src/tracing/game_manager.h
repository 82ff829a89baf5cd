#pragma once
// The tracing controller: turns touches into strokes. A touch that begins on a stroke's start
// collider begins an attempt, every frame of the drag fills the stroke's ink by its fill rule,
// leaving the shape's colliders fails the attempt, and a stroke filled to its threshold is
// completed. Also builds the chosen catalogue entry's shape and leads a word letter by letter.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/physics/physics.h"
#include "platform/play/trace_guide.h"
#include "tracing/shapes_manager.h"

namespace pw {
class Animator;
class AudioSource;
struct AudioClip;
class Image;
class Text;
}  // namespace pw

namespace pw::game {

class CompoundShape;
class GamePlay;
class Pencil;
class Timer;
class UIEvents;
class WinDialog;
class Shape;
class ShapesManager;
namespace Quillory {
class Path;
}

class GameManager : public Component, public TraceGuide {
 public:
  Ref<GameObject> Monk;  // optional: the mascot, scaled up on tablets
  bool isRunning = true;
  bool enableBoundaryLimit = true;
  Ref<Pencil> currentPencil;  // optional: white ink without it
  Ref<Text> shapeOrder;
  Ref<Text> writeText;  // optional: no written prompt without it
  Ref<Quillory::Path> path;
  Ref<Quillory::Path> path2;
  Ref<GameObject> shapeParent;
  Ref<Shape> shape;
  Ref<Image> pathFillImage;
  Vec3 clickPostion{};
  Vec2 direction{};
  float angle = 0;
  float angleOffset = 0;
  float fillAmount = 0;
  float clockWiseSign = 1;
  Ref<GameObject> hand;
  Vec3 cursorDefaultSize{1, 1, 1};
  Vec3 cursorClickSize{1, 1, 1};
  float targetQuarter = 90;
  Ref<AudioSource> effectsAudioSource;  // optional: the process-wide sound object's second source
  Ref<GameObject> winEffect;  // optional: an editor reference nothing reads
  Ref<GameObject> WinNew;
  Ref<Timer> timer;
  Ref<WinDialog> winDialog;
  const AudioClip* completedSFX = nullptr;
  const AudioClip* correctSFX = nullptr;
  const AudioClip* wrongSFX = nullptr;
  const AudioClip* lockedSFX = nullptr;  // optional: nothing plays it
  Ref<Image> shapePicture;  // optional: no picture beside the shape without it
  RaycastHit2D hit2d;
  Ref<ShapesManager> shapesManager;
  Ref<CompoundShape> compoundShape;
  Ref<GameObject> Btns;  // optional: an editor reference nothing reads
  Ref<GameObject> ShapePnl;
  bool go = false;
  int counter = 0;
  // The shape is still zooming in (the scene's intro): a stroke begun now is an attempt only
  // if it traces its stroke.
  bool introPlaying = false;
  Ref<GameObject> BubbleSnd;  // optional: no tracing sound without it
  Ref<GameObject> CurrentShape;
  Ref<Animator> Monkey;
  Ref<GameObject> ShapeObjectPnl;
  Ref<GamePlay> Code;
  Ref<GameObject> shapeObject;
  Ref<CompoundShape> ShapeEdit;  // optional: an editor reference nothing reads
  int PathNumbers = 0;
  Ref<UIEvents> EventsCode;  // optional: an editor reference nothing reads
  Ref<AudioSource> Source;
  Ref<AudioSource> Source2;
  const AudioClip* ClapSound = nullptr;
  const AudioClip* SwishSound = nullptr;
  RoutineHandle lastRoutine = 0;  // the clapping
  std::vector<const AudioClip*> AppriSFX;
  std::vector<const AudioClip*> EndAlhpa;  // a closing clip per letter

  static inline Ref<GameManager> instance;
  static inline Vec3 LastP{};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnStartHitCollider(const RaycastHit2D& hit);
  void CheckPathComplete();
  bool CheckShapeComplete() const;
  void RadialFill();
  void LinearFill();
  void PointFill();
  void DrawHand(Vec3 position);
  void EnableHand();
  void DisableHand2();
  void DisableHand() {}
  void DrawBrightEffect() {}
  void Help() {}
  void ResetToStart(Vec3 position);
  void ResetToOnce();
  void SetHandDefaultSize();
  void SetHandClickSize();
  void ResetPath();
  void ResetPath2();
  void ReleasePath();
  void ResetTargetQuarter() { targetQuarter = 90; }
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }
  void StartAnimation();
  void WaveIt();
  Routine PlayCorrectSFX();

  // Building the chosen entry's shape, a word's letters one after another, completion,
  // navigation and the spoken and celebratory sounds.
  void CreateShape();
  void SetShapeOrderColor();
  void StartAutoTracing(Shape* s);
  void OnShapeComplete();
  void SaveShapeStatus(const std::vector<Shape*>& shapes);
  void ResetShape();
  void NextShape();
  void PreviousShape();
  void LoadNextShape();
  void LoadPrevShape();
  void Spell();
  void ResetSounds();
  Routine ClapSnd();
  Routine PlayCorrectSFX2();
  Routine LoadNextLetter();

  // The pointer in world space, z 0.
  static Vec3 GetCurrentPlatformClickPosition();
  std::vector<Vec2> CurrentStrokeOnScreen() const override;

 private:
  // The voice channel of the process-wide sound object, or null.
  static AudioSource* Voice();
  void StopSounds();
  void SizeShape(GameObject& clone, const ShapesManager::Shape& entry);
  void TouchShape();
  void RunOnInto(const RaycastHit2D& hit);
  void Slip();
  void FireMascot(const std::string& trigger);
  bool SoundOn() const;
  void PlayOn(const Ref<AudioSource>& source, const AudioClip* clip);

  bool runOn_ = false;  // the finger that finished a stroke is still down
  bool attemptTraced_ = false;  // the attempt under way has completed a stroke
  bool introAttempt_ = false;   // the attempt under way began while the shape still grew
  int tracingAttempts_ = 0;     // attempts on this shape that completed a stroke
};

}  // namespace pw::game
