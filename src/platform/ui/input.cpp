#include "platform/ui/input.h"

namespace pw {

void Input::SetPointer(Vec2 screenPosition, bool pressed) {
  rawPosition_ = screenPosition;
  // A press and its release before the frame saw the press: keep the click.
  if (!pressed && rawPressed_ && !pressed_) pendingRelease_ = true;
  rawPressed_ = pressed;
}

void Input::SetPointerPosition(Vec2 screenPosition) { rawPosition_ = screenPosition; }

void Input::SetKey(Key key, bool pressed) {
  int k = static_cast<int>(key);
  if (!pressed && rawKeys_[k] && !keys_[k]) pendingKeyUp_[k] = true;
  rawKeys_[k] = pressed;
}

void Input::BeginFrame() {
  wasPressed_ = pressed_;
  position_ = rawPosition_;
  if (pendingRelease_) {
    // This frame sees the press; the release follows next frame.
    pressed_ = true;
    pendingRelease_ = false;
  } else {
    pressed_ = rawPressed_;
  }
  for (int k = 0; k < kKeys; ++k) {
    prevKeys_[k] = keys_[k];
    if (pendingKeyUp_[k]) {
      keys_[k] = true;
      pendingKeyUp_[k] = false;
    } else {
      keys_[k] = rawKeys_[k];
    }
  }
}

bool Input::GetKeyDown(Key key) const {
  int k = static_cast<int>(key);
  return keys_[k] && !prevKeys_[k];
}
bool Input::GetKey(Key key) const { return keys_[static_cast<int>(key)]; }
bool Input::GetKeyUp(Key key) const {
  int k = static_cast<int>(key);
  return !keys_[k] && prevKeys_[k];
}

}  // namespace pw
