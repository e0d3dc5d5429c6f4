/*
 * Numbers objects atomically from 1, and expires their Refs by dropping the token's only lasting
 * strong reference.
 */
#include "engine/core/object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : alive(std::make_shared<char>(0)), instanceId(nextInstanceId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() = default;

void Object::MarkDestroyed() {
  destroyed = true;
  alive.reset();
}

}  // namespace Engine
