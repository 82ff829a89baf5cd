/*
 * Fills a tile and opens its link in two stages: a tap hands the gate a callback, and that
 * callback leads to the https check and the system call.
 */
#include "app/more_games_prefab.h"

#include "app/grownups_gate.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/url_policy.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(MoreGamesPrefab, Source, Tittle, URL, Gate, AskGrownup, OpenUrl)
PW_REQUIRED(MoreGamesPrefab, Source, Tittle)

void MoreGamesPrefab::AssignIt(std::shared_ptr<const Sprite> sprite, const std::string& TittleName,
                               const std::string& url) {
  URL = url;
  // picture_ takes ownership first, since Source->sprite gets a bare pointer that cannot keep the
  // sprite alive.
  if (sprite) {
    picture_ = std::move(sprite);
    Source->sprite = picture_.get();
  }
  Tittle->text = TittleName;
}

void MoreGamesPrefab::AskGrownup() {
  if (!Gate) {
    Debug::LogWarning("no grown-ups' gate: the link stays closed");
    return;
  }
  // Should the tile be gone when the gate answers, this reference tests false and nothing is
  // opened.
  Ref<MoreGamesPrefab> self(this);
  Gate->Ask([self] {
    if (self) self->OpenUrl();
  });
}

void MoreGamesPrefab::OpenUrl() {
  if (!IsHttpsUrl(URL)) {
    Debug::LogWarning("Refused to open \"" + URL + "\": only https links are opened");
    return;
  }
  Engine::Get().backend().OpenURL(URL);
}

}  // namespace pw::game
