// Event<Args...>: a multicast signal. Listeners run in subscription order. Subscribing or
// unsubscribing while the event is raised is safe: the raise works on a snapshot, and a
// listener removed during the raise is not called afterwards. A listener given an owner
// object is dropped once that owner is destroyed, so a static event never calls a dead object.
// Copying an event gives an empty event: subscriptions belong to the original.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  SubscriptionId Subscribe(Listener listener) { return Add(std::move(listener), nullptr); }

  // The subscription ends by itself when `owner` is destroyed; Unsubscribe(owner) ends all of an
  // owner's subscriptions at once (the usual disable/release hook).
  SubscriptionId Subscribe(const Object* owner, Listener listener) { return Add(std::move(listener), owner); }

  void Unsubscribe(SubscriptionId id) {
    for (auto& slot : slots) {
      if (slot->id == id) slot->removed = true;
    }
    Compact();
  }
  void Unsubscribe(const Object* owner) {
    if (!owner) return;
    for (auto& slot : slots) {
      if (slot->ownerKey == owner) slot->removed = true;
    }
    Compact();
  }
  void Clear() {
    for (auto& slot : slots) slot->removed = true;
    slots.clear();
  }

  void Raise(Args... args) {
    ++raising;
    std::vector<std::shared_ptr<Slot>> snapshot = slots;
    for (auto& slot : snapshot) {
      if (slot->removed) continue;
      if (slot->ownerKey && slot->owner.expired()) {
        slot->removed = true;
        continue;
      }
      slot->listener(args...);
    }
    --raising;
    Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& slot : slots) n += (!slot->removed && !(slot->ownerKey && slot->owner.expired())) ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    SubscriptionId id;
    Listener listener;
    const Object* ownerKey;
    std::weak_ptr<const void> owner;
    bool removed = false;
  };

  SubscriptionId Add(Listener listener, const Object* owner) {
    auto slot = std::make_shared<Slot>();
    slot->id = ++lastId;
    slot->listener = std::move(listener);
    slot->ownerKey = owner;
    if (owner) slot->owner = owner->AliveToken();
    slots.push_back(slot);
    return slot->id;
  }
  void Compact() {
    if (raising) return;
    std::erase_if(slots, [](const std::shared_ptr<Slot>& s) {
      return s->removed || (s->ownerKey && s->owner.expired());
    });
  }

  std::vector<std::shared_ptr<Slot>> slots;
  SubscriptionId lastId = 0;
  int raising = 0;
};

}  // namespace Engine
