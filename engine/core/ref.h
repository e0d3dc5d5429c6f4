// Ref<T>: a weak handle to a node or component (or an interface a component implements).
// It reads as empty once the object is destroyed. Game code keeps Refs, never raw pointers
// that outlive a frame. While a tree is being cloned, Refs copied into the clone are
// remapped to the copied objects when they point inside the cloned tree.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace Engine {

namespace detail {
// Set by Instantiate for the duration of one clone. Ref copies register themselves so that
// they can be pointed at the copies once every object of the clone exists.
class CloneRemap {
 public:
  virtual ~CloneRemap() = default;
  virtual void Register(void* ref, void (*fix)(void* ref, CloneRemap& remap)) = 0;
  virtual void Forget(void* ref) = 0;
  virtual Object* Lookup(const Object* original) const = 0;
};
extern thread_local CloneRemap* activeCloneRemap;

template <class T>
Object* AsObject(T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<Object*>(p);
  } else {
    return dynamic_cast<Object*>(p);
  }
}
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    Assign(static_cast<T*>(other.Get()));
  }
  Ref(const Ref& other) : ptr(other.ptr), object(other.object), token(other.token) { RegisterForClone(); }
  Ref(Ref&& other) noexcept : ptr(other.ptr), object(other.object), token(std::move(other.token)) {
    RegisterForClone();
  }
  Ref& operator=(const Ref& other) {
    ptr = other.ptr;
    object = other.object;
    token = other.token;
    RegisterForClone();
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    ptr = other.ptr;
    object = other.object;
    token = std::move(other.token);
    RegisterForClone();
    return *this;
  }
  Ref& operator=(T* p) {
    Assign(p);
    return *this;
  }
  ~Ref() {
    if (detail::activeCloneRemap) detail::activeCloneRemap->Forget(this);
  }

  T* Get() const { return (object && !token.expired()) ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { Assign(nullptr); }

 private:
  void Assign(T* p) {
    ptr = p;
    object = detail::AsObject(p);
    token = object ? object->AliveToken() : std::weak_ptr<const void>();
  }
  void RegisterForClone() {
    if (detail::activeCloneRemap && object) {
      detail::activeCloneRemap->Register(this, &Ref::Fix);
    }
  }
  static void Fix(void* self, detail::CloneRemap& remap) {
    auto* ref = static_cast<Ref*>(self);
    Object* copy = remap.Lookup(ref->object);
    if (!copy) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      ref->Assign(static_cast<T*>(copy));
    } else {
      ref->Assign(dynamic_cast<T*>(copy));
    }
  }

  T* ptr = nullptr;
  Object* object = nullptr;
  std::weak_ptr<const void> token;
};

}  // namespace Engine
