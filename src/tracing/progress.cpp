/*
 * Turns elapsed time into a bar length, a bar colour and a number of lit stars. SetProgress takes
 * the star period from the current shape, through GameManager, and does nothing while the
 * controller, its shape or its shapes manager is absent.
 */
#include "tracing/progress.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "tracing/colors.h"
#include "tracing/game_manager.h"
#include "tracing/shape.h"

namespace pw::game {

PW_SCRIPT(Progress, starOff, starOn, levelStars, progressImage, starsNumber, SetProgress)
PW_REQUIRED(Progress, starOff, starOn)

void Progress::Awake() {
  // The first object to wake keeps the place; OnDestroy clears it only for that same object.
  if (!instance) instance = this;
}

void Progress::Start() {
  if (!progressImage) progressImage = gameObject().GetComponent<Image>();
  if (progressImage) progressImage->type = ImageType::Filled;  // the bar shows its fill
}

void Progress::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Progress::ShowStar(size_t index, bool on) {
  if (index < levelStars.size() && levelStars[index]) levelStars[index]->sprite = on ? starOn : starOff;
}

void Progress::SetProgress(float currentTime) {
  GameManager* controller = GameManager::instance.get();
  if (!controller || !controller->shape || !controller->shapesManager) return;
  const float p = static_cast<float>(controller->shapesManager->GetCurrentShape().starsTimePeriod);
  // With a period of 10, a time of 15 gives 1 - 15 / 30, a half-full bar, and falls in the
  // two-star band; from 30 on the bar is empty.
  if (progressImage) progressImage->fillAmount = std::clamp(1 - currentTime / (3 * p), 0.f, 1.f);
  using Stars = ShapesManager::Shape::StarsNumber;
  Stars band = currentTime >= 0 && currentTime <= p ? Stars::THREE : currentTime <= 2 * p ? Stars::TWO : Stars::ONE;
  // A star once lost stays lost.
  starsNumber = std::min(starsNumber, band);
  // Star i is lit while i is below the enumerator's value, so the enumerators must keep matching
  // their star counts.
  for (size_t i = 0; i < 3; ++i) ShowStar(i, static_cast<int>(i) < starsNumber);
  if (progressImage)
    progressImage->color = starsNumber == Stars::THREE ? Colors::greenColor
                           : starsNumber == Stars::TWO ? Colors::yellowColor
                                                       : Colors::redColor;
}

}  // namespace pw::game
