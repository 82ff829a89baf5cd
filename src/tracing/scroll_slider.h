#pragma once
// The album's paged scroll view: turns its pages by buttons, page dots and swipes, glides the
// content to centre the current page, lights the current dot and tells its callback holder
// which page shows.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
struct Sprite;
}  // namespace pw

namespace pw::game {

class ScrollSlider : public Component {
 public:
  Ref<GridLayoutGroup> groupsGridLayout, pointersGridLayout;
  Ref<ScrollRect> scrollRect;
  Ref<RectTransform> scrollContent;
  Ref<RectTransform> rectTransform;
  Ref<GameObject> nextButton, previousButton;  // optional: page buttons
  Ref<Text> currentGroupText;                  // optional: "2/3"
  const Sprite* pointerEnabled = nullptr;
  const Sprite* pointerDisabled = nullptr;
  float lerpSpeed = 8;
  float groupWidthRatio = 1, groupHeightRatio = 1, groupSpacingRatio = 0.3f;
  float pointersWidthRatio = 0.036f, pointersHeightRatio = 1, pointersSpacingRatio = 0.002f;
  bool loop = true;
  std::vector<Ref<GameObject>> groups, pointers;
  Ref<GameObject> callBackHolder;  // optional: told which page shows
  std::string changeGroupCallBack = "OnChangeGroup";
  int currentGroupIndex = 0;
  Vec2 tempAnchoredPostion{}, groupAnchoredPosition{};
  bool isLerping = false;
  float initialAspectRatio = 0;
  float tempLerpSpeed = 0;

  // Swipes faster than this (local units per second) turn the page.
  static constexpr float kSwipeSpeed = 350;

  static inline Ref<ScrollSlider> instance;

  void Awake() override;
  void Update() override;

  void Init();
  void GoToCurrentGroup();
  void NextGroup();
  void PreviousGroup();
  void SnapToGroup();
  void DisableFarGroups(int index);
  void CalculateGridLayoutsValues();
  void CalcualteGroupAnchoredPosition(const RectTransform& page);
  void EnableCurrentPointer();
  void DisableCurrentPointer();
  void EnableNextButton();
  void DisableNextButton();
  void EnablePreviousButton();
  void DisablePreviousButton();
  void EnableLerping() { isLerping = true; }
  void DisableLerping() { isLerping = false; }
  void OnDragBegin();
  void OnDragEnd();

 private:
  int pageCount() const { return static_cast<int>(groups.size()); }
  void ShowPointer(bool current);
};

}  // namespace pw::game
