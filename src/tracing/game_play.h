#pragma once
// The tracing scene's intro: the shape zooms in with a swish, then the cursor hand appears at
// the first stroke's start, the shape's name is spoken and the hint hand begins.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class GameManager;

class GamePlay : public Component {
 public:
  bool testing = false;          // no intro
  Ref<GameObject> ShapeScreen;   // zoomed from 0 to its own scale
  Ref<GameObject> Hands;         // the cursor hand
  float ShapeZie = 1.42f;
  Ref<GameObject> NumberBg;
  Ref<GameObject> WordBg;
  Ref<GameManager> Code;
  Ref<GameObject> BGSOUND;       // the background music
  Ref<GameObject> AllSources;    // the effect sources
  bool FirstTime = false;        // the intro has finished

  void Start() override;
  Routine ShowShape();
};

}  // namespace pw::game
