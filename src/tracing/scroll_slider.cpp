/*
 * Keeps one page of a horizontal grid current and glides the content until that page is centred.
 * Init must run first: it collects the pages and dots, sizes the grids and selects the starting
 * page. Buttons and swipes change currentGroupIndex and then go through GoToCurrentGroup, which
 * refreshes the dots, buttons and text, sets the target position and notifies the holder. Update
 * then moves the content through SnapToGroup for as long as isLerping holds, and a drag suspends
 * that.
 */
#include "tracing/scroll_slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/graphics/tint.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui.h"
#include "tracing/group.h"

namespace pw::game {

PW_SCRIPT(ScrollSlider, groupsGridLayout, pointersGridLayout, scrollRect, scrollContent, rectTransform, nextButton,
          previousButton, currentGroupText, pointerEnabled, pointerDisabled, lerpSpeed, groupWidthRatio,
          groupHeightRatio, groupSpacingRatio, pointersWidthRatio, pointersHeightRatio, pointersSpacingRatio, loop,
          callBackHolder, changeGroupCallBack, currentGroupIndex, Init, GoToCurrentGroup, NextGroup, PreviousGroup,
          DisableFarGroups, CalculateGridLayoutsValues, EnableCurrentPointer, DisableCurrentPointer, EnableNextButton,
          DisableNextButton, EnablePreviousButton, DisablePreviousButton, EnableLerping, DisableLerping,
          OnDragBegin, OnDragEnd)
PW_REQUIRED(ScrollSlider, groupsGridLayout, pointersGridLayout, scrollRect, scrollContent, rectTransform, pointerEnabled,
            pointerDisabled)

namespace {

float ScreenAspect() {
  // A zero height gives 0 instead of a division by zero.
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 0;
}

std::vector<Ref<GameObject>> TaggedByName(const char* tag) {
  std::vector<GameObject*> found = Engine::Get().FindGameObjectsWithTag(tag);
  // Pages and dots are matched by their place in these sorted lists, so both sets of names must
  // sort alike. The comparison is by character: "Group10" comes before "Group2".
  std::sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) { return a->name < b->name; });
  return {found.begin(), found.end()};
}

// A page button that can do nothing fades, so that a child sees it is not for pressing.
void SetInteractable(const Ref<GameObject>& holder, bool on) {
  if (!holder) return;
  if (Button* button = holder->GetComponent<Button>()) button->interactable = on;
  // The fade reaches the holder and its first child only; deeper or later children keep their
  // tint.
  for (GameObject* o : {holder.get(), holder->childCount() > 0 ? holder->GetChild(0) : nullptr})
    if (Color* tint = o ? TintOf(*o) : nullptr) tint->a = on ? 1.f : 0.35f;
}

Vec2 Size(const Ref<GridLayoutGroup>& grid) {
  auto* rect = grid->gameObject().GetComponent<RectTransform>();
  // Without a RectTransform the size is zero, and the cells and spacing derived from it become
  // zero too.
  return rect ? rect->size() : Vec2{};
}

}  // namespace

void ScrollSlider::Awake() {
  // The first slider to wake stays the shared instance; later ones do not replace it.
  if (!instance) instance = this;
}

void ScrollSlider::Init() {
  pointers = TaggedByName("Pointer");
  groups = TaggedByName("Group");
  initialAspectRatio = ScreenAspect();
  CalculateGridLayoutsValues();
  isLerping = true;
  if (groups.empty()) Debug::LogWarning("No groups found");
  // Called here for its Arrange: the pages must be in their places before GoToCurrentGroup
  // measures where the current one lies.
  SnapToGroup();
  GoToCurrentGroup();
  // Must follow GoToCurrentGroup, which resets the speed to lerpSpeed. At 256 the step share
  // reaches 1 in any frame of at least 1/256 second, so the next Update covers the whole distance.
  tempLerpSpeed = 256;  // the first page stands at once
}

void ScrollSlider::CalculateGridLayoutsValues() {
  Vec2 own = rectTransform->size();
  groupsGridLayout->spacing = {own.x * groupSpacingRatio, 0};
  groupsGridLayout->cellSize = {own.x * groupWidthRatio, own.y * groupHeightRatio};
  Vec2 dots = Size(pointersGridLayout);
  pointersGridLayout->spacing = {dots.x * pointersSpacingRatio, 0};
  pointersGridLayout->cellSize = {dots.x * pointersWidthRatio, dots.y * pointersHeightRatio};
  // The row of dots stands in the middle of its strip.
  float n = static_cast<float>(pointers.size());
  // There is one gap fewer than dots, and max keeps an empty row from counting a negative gap.
  // With the default ratios, a strip 1000 wide and 3 dots give 3 * 36 + 2 * 2 = 112, hence a left
  // padding of 444.
  float row = n * pointersGridLayout->cellSize.x + std::max(0.f, n - 1) * pointersGridLayout->spacing.x;
  pointersGridLayout->paddingLeft = std::max(0.f, (dots.x - row) / 2);
}

void ScrollSlider::Update() {
  float aspect = ScreenAspect();
  // The ratios are applied to measured sizes, so a new screen shape needs the cells and spacing
  // worked out again.
  if (aspect != initialAspectRatio) {
    CalculateGridLayoutsValues();
    initialAspectRatio = aspect;
  }
  if (isLerping) SnapToGroup();
}

void ScrollSlider::SnapToGroup() {
  if (groups.empty()) return;
  groupsGridLayout->Arrange();
  // Each frame covers a share of the remaining distance, so the glide slows as it nears the page.
  // At speed 8 and 0.02 seconds the share is 0.16: 100 units to go become 84. The clamp keeps a
  // long frame from overshooting.
  float t = std::clamp(tempLerpSpeed * Time::deltaTime(), 0.f, 1.f);
  tempAnchoredPostion.x += (groupAnchoredPosition.x - tempAnchoredPostion.x) * t;
  tempAnchoredPostion.y = 0;
  scrollContent->SetAnchoredPosition({tempAnchoredPostion.x, 0});
  // The glide ends within 5 units of the target and leaves the content there, without a last jump.
  if (Vec2::Distance(tempAnchoredPostion, groupAnchoredPosition) <= 5) isLerping = false;
}

void ScrollSlider::GoToCurrentGroup() {
  if (groups.empty()) return;
  // Callers may set any index; it is brought into range before anything below uses it to pick a
  // page.
  currentGroupIndex = std::clamp(currentGroupIndex, 0, pageCount() - 1);
  tempLerpSpeed = lerpSpeed;
  DisableFarGroups(currentGroupIndex);
  bool first = currentGroupIndex == 0, last = currentGroupIndex == pageCount() - 1;
  if (first) DisablePreviousButton(); else EnablePreviousButton();
  if (last) DisableNextButton(); else EnableNextButton();
  if (currentGroupText)
    currentGroupText->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(pageCount());
  // Left-over scroll speed would otherwise pull against the glide.
  scrollRect->velocity = {};
  GameObject* page = groups[static_cast<size_t>(currentGroupIndex)].get();
  if (auto* rect = page ? page->GetComponent<RectTransform>() : nullptr) CalcualteGroupAnchoredPosition(*rect);
  // The glide starts from where the content is now, for instance where a drag left it, so it does
  // not jump.
  tempAnchoredPostion = scrollContent->anchoredPosition();
  EnableCurrentPointer();
  isLerping = true;
  // Sent on every call, even when the page is the same as before, so the receiver must bear
  // repeats.
  if (callBackHolder && !changeGroupCallBack.empty())
    callBackHolder->SendMessage(changeGroupCallBack, currentGroupIndex);
}

void ScrollSlider::CalcualteGroupAnchoredPosition(const RectTransform& page) {
  // The content moves by as much as puts the page's centre on the view's centre, whatever the
  // view's pivot; it moves only sideways.
  Vec3 p = gameObject().InverseTransformPoint(page.gameObject().position());
  // The result does not depend on how far the content has already moved. With the view's centre at
  // 0, content at 0 and a page at 1300 give -1300; content at -200 sees that page at 1100 and
  // gives -1300 again.
  groupAnchoredPosition = {scrollContent->anchoredPosition().x + rectTransform->rect().center().x - p.x, 0};
}

void ScrollSlider::NextGroup() {
  if (currentGroupIndex + 1 < pageCount()) {
    // The dot must be dimmed before the index changes, since ShowPointer works on the current
    // index.
    DisableCurrentPointer();
    ++currentGroupIndex;
  } else if (loop) {
    DisableCurrentPointer();
    currentGroupIndex = 0;
  }
  // Also runs when the last page stays current with loop off, which glides the content back after
  // a swipe.
  GoToCurrentGroup();
}

void ScrollSlider::PreviousGroup() {
  if (currentGroupIndex >= 1) {
    DisableCurrentPointer();
    --currentGroupIndex;
  } else if (loop) {
    DisableCurrentPointer();
    currentGroupIndex = pageCount() - 1;
  }
  GoToCurrentGroup();
}

void ScrollSlider::DisableFarGroups(int index) {
  for (int i = 0; i < pageCount(); ++i) {
    GameObject* page = groups[static_cast<size_t>(i)].get();
    if (!page) continue;
    bool near = i >= index - 1 && i <= index + 1;
    // Only the children are switched, so the page objects themselves stay active. For index 2,
    // pages 1 to 3 show their content; the range does not wrap round at the ends, even with loop
    // on.
    for (int c = 0; c < page->childCount(); ++c) page->GetChild(c)->SetActive(near);
  }
}

void ScrollSlider::ShowPointer(bool current) {
  // There may be fewer dots than pages, and PreviousGroup leaves the index at -1 when it loops
  // with no pages.
  if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
  GameObject* dot = pointers[static_cast<size_t>(currentGroupIndex)].get();
  Image* image = dot ? dot->GetComponent<Image>() : nullptr;
  if (!image) return;
  image->color.a = current ? 1.f : 0.3f;
  image->sprite = current ? pointerEnabled : pointerDisabled;
}

void ScrollSlider::EnableCurrentPointer() { ShowPointer(true); }
void ScrollSlider::DisableCurrentPointer() { ShowPointer(false); }
void ScrollSlider::EnableNextButton() { SetInteractable(nextButton, true); }
void ScrollSlider::DisableNextButton() { SetInteractable(nextButton, false); }
void ScrollSlider::EnablePreviousButton() { SetInteractable(previousButton, true); }
void ScrollSlider::DisablePreviousButton() { SetInteractable(previousButton, false); }

// While isLerping holds, Update sets the content's position each frame and would override the
// finger.
void ScrollSlider::OnDragBegin() { isLerping = false; }

void ScrollSlider::OnDragEnd() {
  if (groups.empty()) return;
  float speed = scrollRect->velocity.x;
  // Content moving left brings in the next page, hence the negative sign. A velocity of -400 turns
  // forward, 400 turns back, and exactly 350 either way counts as slow.
  if (speed < -kSwipeSpeed) return NextGroup();
  if (speed > kSwipeSpeed) return PreviousGroup();
  // A slow swipe settles on the page nearest the middle of the view.
  float middle = rectTransform->gameObject().TransformPoint({rectTransform->rect().center().x, 0, 0}).x;
  int nearest = currentGroupIndex;
  // Any existing page beats infinity; if none exists, the current index stands. The strict
  // comparison below gives a tie to the earlier page.
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < pageCount(); ++i) {
    GameObject* page = groups[static_cast<size_t>(i)].get();
    if (!page) continue;
    float d = std::fabs(page->position().x - middle);
    if (d < best) best = d, nearest = i;
  }
  DisableCurrentPointer();
  Group* page = groups[static_cast<size_t>(nearest)] ? groups[static_cast<size_t>(nearest)]->GetComponent<Group>() : nullptr;
  // A page's own Group index takes precedence over its place in the list; GoToCurrentGroup clamps
  // it.
  currentGroupIndex = page ? page->Index : nearest;
  GoToCurrentGroup();
}

}  // namespace pw::game
