#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace hb {

/// Base of everything a Ref can point at: holds the token whose expiry empties the refs.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  // A copy is a new thing with its own life.
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  std::weak_ptr<char> lifetimeToken() const { return token_; }

 protected:
  /// Empties every Ref to this (called when it is really destroyed).
  void expire() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

/// A weak reference to an object or component: reads as empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = p->lifetimeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return !token_.expired() && ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  /// The raw pointer even if expired (for remapping copies only).
  T* rawPointer() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace hb
