// ContactTracker: turns Box2D's touching contacts into enter / stay / exit callbacks, one pair per
// two colliders however many fixtures they have. Internal to the physics world; callbacks may
// change the world freely, since the pairs are read before any of them runs.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collision_2d.h"

class b2World;

namespace Engine {

class Collider2D;

class ContactTracker {
 public:
  // After a step: compares the touching pairs with the previous step's and calls the listeners.
  void Update(b2World& world);
  // The collider leaves the world: each of its pairs ends now, with exit callbacks on both sides
  // (inside a callback: right after that pair's callbacks, so both sides see enter before exit).
  void EndPairsOf(const Collider2D& collider);
  bool Touching(const Collider2D& a, const Collider2D& b) const;

 private:
  enum class Phase { Enter, Stay, Exit };
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Ref<Collider2D> a;  // the lower instance id
    Ref<Collider2D> b;
    bool trigger = false;
    std::vector<ContactPoint2D> contacts;  // normals from a towards b
  };

  static Key KeyOf(const Collider2D& a, const Collider2D& b);
  void Deliver(Phase phase, const Pair& pair);
  void FlushEndedPairs();
  static void DeliverSide(Phase phase, Collider2D& self, Collider2D& other, bool trigger,
                          const std::vector<ContactPoint2D>& contacts, bool flipNormals);

  std::map<Key, Pair> pairs;
  std::vector<Pair> endedWhileDelivering;
  int delivering = 0;
};

}  // namespace Engine
