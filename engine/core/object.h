// Object: the identity shared by nodes and components. A Ref<T> watches its alive token, so
// it reads as empty once the object is destroyed. Copying an Object makes a new identity.
#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  bool IsDestroyed() const { return destroyed; }
  std::uint64_t InstanceId() const { return instanceId; }
  std::weak_ptr<const void> AliveToken() const { return alive; }

 protected:
  // Refs read empty from here on; the memory itself is freed at the end of the frame.
  void MarkDestroyed();

 private:
  std::shared_ptr<char> alive;
  std::uint64_t instanceId;
  bool destroyed = false;
};

}  // namespace Engine
