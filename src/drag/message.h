#pragma once
// The first layer of the drag engine: hover and drop messages sent by method name to the
// targets under a dragged object (or to the object itself), and the two target lists they
// compare: the current targets and those of the previous move.
#include <string>
#include <vector>

#include "drag/message_value.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace Marrowfield::Fetchling {

class Message : public pw::Component {
 public:
  bool SendHoverEnter = false;
  MessageValue HoverEnterMessage{"OnHoverEnter"};
  bool SendHoverStay = false;
  MessageValue HoverStayMessage{"OnHoverStay"};
  bool SendHoverExit = false;
  MessageValue HoverExitMessage{"OnHoverExit"};
  bool SendDrop = true;
  MessageValue DropMessage{"OnDrop"};
  int MaximumTargets = 100;  // capacity of both target lists and of the cast hits

  // Reflects this layer's settings into the type that carries it.
  template <class T>
  static void Declare(pw::TypeBuilder<T>& t);

 protected:
  void MessageStart();
  pw::Value GetMessageValue(bool send, const MessageValue& message);
  void MessageOnDrag();
  void MessageOnRelease();
  void SendHoverEnterMessages();
  void SendHoverStayMessages();
  void SendHoverExitMessages();
  void SaveTargets();
  void SendDragMessage(Recipient recipient, pw::GameObject* target, const std::string& method, const pw::Value& value,
                       bool upwards);
  int FindTarget(const pw::GameObject* object) const;
  int FindTargetOld(const pw::GameObject* object) const;

  std::vector<pw::Ref<pw::GameObject>> _targets;  // MaximumTargets slots, the first _targetCount in use
  int _targetCount = 0;
  std::vector<pw::Ref<pw::GameObject>> _targetsOld;  // the targets at the previous move
  int _targetsOldCount = 0;
  int _indexMessage = 0;
  int _indexHover = 0;
};

template <class T>
void Message::Declare(pw::TypeBuilder<T>& t) {
  PW_FOR_EACH(PW_BIND_MEMBER, Message, SendHoverEnter, HoverEnterMessage, SendHoverStay, HoverStayMessage,
              SendHoverExit, HoverExitMessage, SendDrop, DropMessage, MaximumTargets)
}

}  // namespace Marrowfield::Fetchling
