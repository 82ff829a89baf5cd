#pragma once
// One catalogue of traceable shapes (numbers, capital letters, small letters, words): its
// entries in tracing order with their stored locks and stars. Catalogues are created once per
// process and found by name in the registry `shapesManagers`.
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/process_statics.h"
#include "platform/core/reflection.h"

namespace pw {
struct Sprite;
struct AudioClip;
}  // namespace pw

namespace pw::game {

class ShapesManager : public Component {
 public:
  // One catalogue entry.
  struct Shape {
    enum StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

    bool showContents = true;
    Ref<GameObject> gamePrefab;          // the template cloned into the tracing scene
    const Sprite* picture = nullptr;     // shown beside the traced shape
    const AudioClip* clip = nullptr;     // its spoken name
    int starsTimePeriod = 15;
    StarsNumber starsNumber = ZERO;
    int ID = -1;
    bool isLocked = true;

    static inline int selectedShapeID = 0;  // the entry the tracing scene shows
    PW_PROCESS_STATICS(selectedShapeID)
  };

  std::vector<Shape> shapes;
  int collectedStars = 0;
  std::string shapeLabel = "Shape";
  std::string shapePrefix = "Shape";
  std::string sceneName = "Album";
  const Sprite* albumTitle = nullptr;
  float albumShapeScaleFactor = 0.7f;
  float gameShapeScaleFactor = 1.0f;
  int lastSelectedGroup = 0;
  // The list under content/tracing that the entries are made from ("numbers.txt").
  std::string catalogue;

  static inline std::string shapesManagerReference;                  // the catalogue in use
  static inline std::map<std::string, ShapesManager*> shapesManagers;  // live catalogues by object name
  PW_PROCESS_STATICS(shapesManagerReference)

  void Awake() override;
  void OnDestroy() override;

  int CalculateCollectedStars() const;
  int GetStarsRate() const;
  int GetCollectedStars() const { return collectedStars; }
  void SetCollectedStars(int stars) { collectedStars = stars; }
  Shape& GetCurrentShape() { return shapes.at(static_cast<size_t>(Shape::selectedShapeID)); }
  // The catalogue in use, or null.
  static ShapesManager* Current();
};

}  // namespace pw::game
