#pragma once
// Pointer (mouse or first touch) and keys as the scripts read them each frame. Backends feed
// raw state in; headless runs and tests inject it.
#include "platform/core/math.h"

namespace pw {

enum class Key { Escape = 0, Back = 0, F11 = 1 };  // the Android back key arrives as Escape

class Input {
 public:
  // Frame edges are computed from the raw state at the start of each frame.
  void BeginFrame();

  // Raw state, set by the backend or by injection. Positions are screen pixels with the
  // origin at the bottom left, y up.
  void SetPointer(Vec2 screenPosition, bool pressed);
  void SetPointerPosition(Vec2 screenPosition);
  void SetKey(Key key, bool pressed);

  // Primary pointer.
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && pressed_ && !wasPressed_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && pressed_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && !pressed_ && wasPressed_; }
  Vec2 mousePosition() const { return position_; }
  // Touch view of the same pointer (the first finger on a device).
  int touchCount() const { return pressed_ ? 1 : 0; }

  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;
  bool GetKeyUp(Key key) const;

 private:
  static constexpr int kKeys = 2;
  Vec2 position_{}, rawPosition_{};
  bool pressed_ = false, wasPressed_ = false, rawPressed_ = false;
  // A press and release injected within one frame still count as a click.
  bool pendingRelease_ = false;
  bool keys_[kKeys]{}, prevKeys_[kKeys]{}, rawKeys_[kKeys]{}, pendingKeyUp_[kKeys]{};
};

}  // namespace pw
