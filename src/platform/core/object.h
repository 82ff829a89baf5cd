#pragma once
// Identity and liveness shared by scene objects and components, and the weak reference
// that scripts keep to them: a reference to something destroyed reads as empty.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/object_pool.h"

namespace pw {

class Object;

// Where an object is while it exists, kept apart from it for the references that outlive it.
// Objects and references live on the main thread only, so the count is a plain one.
class Life : public PooledStorage {
 public:
  explicit Life(Object* object) : object_(object) {}
  Object* object() const { return object_; }  // null once the object is destroyed
  void Hold() { ++holders_; }
  // Drops one holder; the last one frees it.
  static void Release(Life* life) {
    if (life && --life->holders_ == 0) delete life;
  }

 private:
  friend class Object;
  Object* object_;
  std::uint32_t holders_ = 1;  // the object itself, while it exists, and each reference
};

// Scene objects and components come from the object pool, those of a size side by side.
class Object : public PooledStorage {
 public:
  Object() : life_(new Life(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    life_->object_ = nullptr;
    Life::Release(life_);
  }
  // Where references read it from (for walks that fetch ahead).
  const Life* life() const { return life_; }

 private:
  template <class T> friend class Ref;
  Life* life_;
};

// Raised when a script uses an empty reference; the engine logs it and goes on.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// One pointer: a reference reads its object through the object's Life, so it needs T complete.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : life_(p ? static_cast<const Object*>(p)->life_ : nullptr) {
    if (life_) life_->Hold();
  }
  Ref(const Ref& o) : life_(o.life_) {
    if (life_) life_->Hold();
  }
  Ref(Ref&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(life_, o.life_);
    return *this;
  }
  ~Ref() { Life::Release(life_); }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const std::unique_ptr<U>& owner) : Ref(static_cast<T*>(owner.get())) {}

  T* get() const { return life_ ? static_cast<T*>(life_->object()) : nullptr; }
  // Made from an object that is destroyed since.
  bool expired() const { return life_ && !life_->object(); }
  // Where the reference reads its object from (for walks that fetch ahead).
  const Life* life() const { return life_; }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReference("reference to a missing or destroyed object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  Life* life_ = nullptr;
};

}  // namespace pw
