#pragma once
// One traceable shape (a digit, a number, a letter, or a letter of a word) and a word made of
// several shapes.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
struct Sprite;
}  // namespace pw

namespace pw::game {

namespace Quillory {
class Path;
}

class Shape : public Component {
 public:
  std::vector<Ref<Quillory::Path>> paths;  // the strokes in tracing order
  bool completed = false;
  bool enablePriorityOrder = true;
  std::vector<Ref<Image>> Pattern;
  std::vector<const Sprite*> PatternSprite;
  Ref<GameObject> ColliderShape;
  bool TraceStarted = false;

  // How far from the current stroke's start dot the marker stands, in its own heights.
  static constexpr float kMarkerRise = 1.1f;

  void Awake() override;
  void Start() override;

  void ShowPathNumbers(int index);
  int GetCurrentPathIndex() const;
  bool IsCurrentPath(const Quillory::Path* path) const;
  void ResetHand();
  void EnableTracingHand();
  void DisableTracingHand();
  std::string GetTitle() const;
  // Whether stroke `index` begins where the one before ends, so that the finger runs on into it.
  bool RunsOn(int index) const;

 private:
  Vec3 InShape(const GameObject& o) const;
  // The animator parameter of the current path ("A-1-2" for Path-1-2 of A), empty when done.
  std::string CurrentPathParameter() const;
};

class CompoundShape : public Component {
 public:
  std::vector<Ref<Shape>> shapes;  // the letters in tracing order
  std::string text;

  int GetCurrentShapeIndex() const;
  int GetShapeIndexByInstanceID(int ID) const;
  bool IsCompleted() const;
  // The identity number of a letter that GetShapeIndexByInstanceID takes.
  static int InstanceID(const Shape& shape);
};

}  // namespace pw::game
