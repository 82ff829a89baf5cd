/*
 * Tells the objects under a drag, by method name, what is happening to them. MessageStart builds
 * the arguments once; each move then compares the current targets with those saved at the previous
 * move: new ones get the enter message, those in both lists the stay message, and those that are
 * gone the exit message. The current list replaces the saved one only after all three passes, or
 * every target would look old. On release the drops go out first, then the exits.
 */
#include "drag/message.h"

#include <algorithm>

namespace Marrowfield::Fetchling {

using pw::GameObject;
using pw::Value;

void Message::MessageStart() {
  // Sized once, so _targetCount must never exceed this size when SaveTargets copies by index. A
  // negative maximum gives an empty list.
  _targetsOld.assign(static_cast<size_t>(std::max(MaximumTargets, 0)), nullptr);
  _targetsOldCount = 0;
  HoverEnterMessage.Value = GetMessageValue(SendHoverEnter, HoverEnterMessage);
  HoverStayMessage.Value = GetMessageValue(SendHoverStay, HoverStayMessage);
  HoverExitMessage.Value = GetMessageValue(SendHoverExit, HoverExitMessage);
  DropMessage.Value = GetMessageValue(SendDrop, DropMessage);
}

Value Message::GetMessageValue(bool send, const MessageValue& m) {
  // A message that is off at the start gets an empty value; turning its switch on later does not
  // prepare one.
  if (!send) return {};
  switch (m.Type) {
    case ValueType::SelfObject: return pw::Ref<GameObject>(&gameObject());
    case ValueType::AnimationCurve: return pw::Boxed(m.AnimationCurve);
    case ValueType::Bool: return m.Bool;
    case ValueType::Bounds: return pw::Boxed(m.Bounds);
    case ValueType::Color: return pw::Boxed(m.Color);
    case ValueType::Double: return pw::Boxed(m.Double);
    case ValueType::Float: return m.Float;
    case ValueType::Int: return static_cast<int>(m.Int);
    case ValueType::Long: return pw::Boxed(m.Long);
    case ValueType::Rect: return pw::Boxed(m.Rect);
    case ValueType::String: return m.String;
    case ValueType::Vector2: return m.Vector2;
    case ValueType::Vector3: return m.Vector3;
    case ValueType::Vector4: return pw::Boxed(m.Vector4);
  }
  // Reached for a Type outside the enum: the message still goes out, with an empty value.
  return {};
}

void Message::MessageOnDrag() {
  SendHoverEnterMessages();
  SendHoverStayMessages();
  SendHoverExitMessages();
  SaveTargets();
}

void Message::MessageOnRelease() {
  if (SendDrop)
    for (_indexMessage = 0; _indexMessage < _targetCount; ++_indexMessage)
      SendDragMessage(DropMessage.SendTo, _targets[_indexMessage].get(), DropMessage.Message, DropMessage.Value,
                      DropMessage.SendUpwards);
  // Compares with the targets saved at the last move: one that is still current gets its drop but
  // no exit, so a receiver that lights up on enter has to clear itself on drop too.
  SendHoverExitMessages();
}

void Message::SendHoverEnterMessages() {
  if (!SendHoverEnter) return;
  for (_indexHover = 0; _indexHover < _targetCount; ++_indexHover) {
    GameObject* target = _targets[_indexHover].get();
    if (FindTargetOld(target) < 0)
      SendDragMessage(HoverEnterMessage.SendTo, target, HoverEnterMessage.Message, HoverEnterMessage.Value,
                      HoverEnterMessage.SendUpwards);
  }
}

void Message::SendHoverStayMessages() {
  if (!SendHoverStay) return;
  for (_indexHover = 0; _indexHover < _targetCount; ++_indexHover) {
    GameObject* target = _targets[_indexHover].get();
    if (FindTargetOld(target) >= 0)
      SendDragMessage(HoverStayMessage.SendTo, target, HoverStayMessage.Message, HoverStayMessage.Value,
                      HoverStayMessage.SendUpwards);
  }
}

void Message::SendHoverExitMessages() {
  if (!SendHoverExit) return;
  // Walks the saved list, since a target that is gone is no longer in the current one. With A and
  // B saved and B and C current, only A gets the exit.
  for (_indexHover = 0; _indexHover < _targetsOldCount; ++_indexHover) {
    GameObject* old = _targetsOld[_indexHover].get();
    if (FindTarget(old) < 0)
      SendDragMessage(HoverExitMessage.SendTo, old, HoverExitMessage.Message, HoverExitMessage.Value,
                      HoverExitMessage.SendUpwards);
  }
}

void Message::SaveTargets() {
  _targetsOldCount = _targetCount;
  for (int i = 0; i < _targetCount; ++i) _targetsOld[i] = _targets[i];
}

void Message::SendDragMessage(Recipient recipient, GameObject* target, const std::string& method, const Value& value,
                              bool upwards) {
  auto deliver = [&](GameObject* to) {
    if (!to) return;  // destroyed while listed
    if (upwards)
      to->SendMessageUpwards(method, value);
    else
      to->SendMessage(method, value);
  };
  switch (recipient) {
    case Recipient::Target: deliver(target); break;
    case Recipient::Self: deliver(&gameObject()); break;
    // The target hears before the dragged object, which still gets its message when the target is
    // gone.
    case Recipient::Both:
      deliver(target);
      deliver(&gameObject());
      break;
  }
}

int Message::FindTarget(const GameObject* object) const {
  for (int i = 0; i < _targetCount; ++i)
    if (_targets[i] == object) return i;
  return -1;
}

int Message::FindTargetOld(const GameObject* object) const {
  for (int i = 0; i < _targetsOldCount; ++i)
    if (_targetsOld[i] == object) return i;
  return -1;
}

}  // namespace Marrowfield::Fetchling
