#pragma once
// What a drag game does with a drop on one of its panels. Each game registers its reactions for
// its game type from its own file, beside its PW_SCRIPT:
//
//   PW_DROP_REACTIONS(1, Concept1_Com, concept1, Fits, Refused, Accepted)
//
// (the type, the game's class, the field of the panels' ObjectType that names the game's script,
// and three functions of (Game&, const Drop&)). The toolkit's drop hand-over looks the reactions
// up by the running DropLogic::GameType and knows no game.
#include <functional>
#include <string>

#include "platform/core/game_object_fwd.h"
#include "platform/core/object.h"

namespace pw::game {

class ObjectType;
class QuizGame;

// One drop of one object on one panel, as the hand-over passes it to the game.
struct Drop {
  GameObject& panel;
  ObjectType& record;  // the panel's answer key and links
  GameObject& dragged;
  bool panelHeldAnother = false;  // an accepted drop on a panel whose slot held another object

  // "Wrong" on the panel's animated body (the record's Parents).
  void Shake() const;
};

// The reactions of one game type, with the game's script already found.
struct DropReactions {
  // The running game's script that the panel names; null (the error logged) when it names none.
  std::function<QuizGame*(const Drop&)> game;
  std::function<bool(QuizGame&, const Drop&)> fits;
  std::function<void(QuizGame&, const Drop&)> refused, accepted;
};

class DropReactionRegistry {
 public:
  // Registration runs before main: a type registered twice keeps its first reactions and
  // reports both files whenever a drop of that type is handed over.
  static void Add(int gameType, DropReactions reactions, const char* source);
  // The reactions of that type, or null with the error logged (unregistered, or registered twice).
  static const DropReactions* Find(int gameType);
};

namespace detail {
// "ObjectType.<field> of panel P is not set to a <game>" in the log.
void ReportMissingDropGame(const Drop& d, const char* field, const char* gameName);
}  // namespace detail

template <class G>
struct DropReactionRegistrar {
  using Check = bool (*)(G&, const Drop&);
  using React = void (*)(G&, const Drop&);
  DropReactionRegistrar(int gameType, Ref<QuizGame> ObjectType::*script, const char* field, const char* gameName,
                        Check fits, React refused, React accepted, const char* source) {
    DropReactions r;
    r.game = [script, field, gameName](const Drop& d) -> QuizGame* {
      QuizGame* game = (d.record.*script).get();
      if (!dynamic_cast<G*>(game)) {
        detail::ReportMissingDropGame(d, field, gameName);
        return nullptr;
      }
      return game;
    };
    r.fits = [fits](QuizGame& g, const Drop& d) { return fits(static_cast<G&>(g), d); };
    r.refused = [refused](QuizGame& g, const Drop& d) { refused(static_cast<G&>(g), d); };
    r.accepted = [accepted](QuizGame& g, const Drop& d) { accepted(static_cast<G&>(g), d); };
    DropReactionRegistry::Add(gameType, std::move(r), source);
  }
};

// At namespace scope of the game's .cpp, where the game class and the three functions are visible.
#define PW_DROP_REACTIONS(gameType, Game, field, fits, refused, accepted)                                    \
  static const ::pw::game::DropReactionRegistrar<Game> pw_drop_reactions_##Game(                             \
      gameType, &::pw::game::ObjectType::field, #field, #Game, fits, refused, accepted, __FILE__);

}  // namespace pw::game
