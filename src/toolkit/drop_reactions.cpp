/*
 * Maps a game type to its reactions, filled by registrations before main and read at each drop.
 * Add accepts a repeated type without complaint; Find reports it, when the log can name the
 * sources involved.
 */
#include "toolkit/drop_reactions.h"

#include <map>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "quiz/frame/drop_logic.h"

namespace pw::game {

namespace {
struct Registered {
  DropReactions reactions;
  std::vector<std::string> sources;
};
// Function-local: filled by registrations before main, in any order of the files.
std::map<int, Registered>& registry() {
  static std::map<int, Registered> r;
  return r;
}
}  // namespace

void Drop::Shake() const {
  // A missing Parents link or animator means no shake, without an error.
  if (Animator* a = record.Parents ? record.Parents->GetComponent<Animator>() : nullptr) a->SetTrigger("Wrong");
}

void DropReactionRegistry::Add(int gameType, DropReactions reactions, const char* source) {
  // try_emplace leaves an existing entry untouched, while the source is appended either way. Two
  // registrations of type 7 thus keep the first reactions with two sources, which is how Find
  // recognises the clash.
  auto [it, added] = registry().try_emplace(gameType, Registered{std::move(reactions), {}});
  it->second.sources.emplace_back(source);
}

const DropReactions* DropReactionRegistry::Find(int gameType) {
  auto it = registry().find(gameType);
  if (it == registry().end()) {
    Debug::LogError("No drop reactions for game type " + std::to_string(gameType));
    return nullptr;
  }
  const std::vector<std::string>& sources = it->second.sources;
  if (sources.size() > 1) {
    std::string files;
    for (const std::string& s : sources) files += (files.empty() ? "" : " and ") + s;
    Debug::LogError("Drop reactions for game type " + std::to_string(gameType) + " are registered twice: in " + files);
    return nullptr;
  }
  // The pointer leads into the map; entries are not erased here and later insertions do not move
  // them, so it stays valid.
  return &it->second.reactions;
}

namespace detail {
void ReportMissingDropGame(const Drop& d, const char* field, const char* gameName) {
  Debug::LogError("Panel " + d.panel.Path() + ": ObjectType." + field + " is not set to a " + gameName);
}
}  // namespace detail

}  // namespace pw::game
