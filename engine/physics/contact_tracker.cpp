/*
 * Turns Box2D's contact list into enter, stay and exit callbacks. Update gathers the touching
 * collider pairs, compares them with the pairs kept from the previous call and delivers the
 * differences to listeners on both sides. EndPairsOf ends a collider's pairs between or during
 * updates. Callbacks may disable or destroy colliders, so pairs hold Refs, events are copied
 * before delivery, and exits caused inside a callback wait in endedWhileDelivering until it has
 * returned.
 */
#include "engine/physics/contact_tracker.h"

#include <box2d/box2d.h>

#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody_2d.h"

namespace Engine {

namespace {
Collider2D* ColliderOf(b2Fixture* fixture) {
  // BuildFixtures stored the collider's address here.
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
}  // namespace

// Sorts the ids so that both argument orders give one key: 7 and 3 become (3, 7).
ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
  std::uint64_t ia = a.InstanceId(), ib = b.InstanceId();
  return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
  return pairs.contains(KeyOf(a, b));
}

void ContactTracker::Update(b2World& world) {
  std::map<Key, Pair> current;
  for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
    // Box2D lists a contact as soon as the bounding boxes overlap, before the shapes touch.
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) continue;
    Key key = KeyOf(*ca, *cb);
    // Colliders made of several fixtures can have several contacts; they merge into one pair, so
    // listeners get one event.
    Pair& pair = current[key];
    bool aFirst = ca->InstanceId() == key.first;
    if (!pair.a) {
      pair.a = aFirst ? ca : cb;
      pair.b = aFirst ? cb : ca;
    }
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
      // A single sensor contact makes the whole pair a trigger. Sensors produce no contact points,
      // so there is nothing to collect.
      pair.trigger = true;
      continue;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int count = contact->GetManifold()->pointCount;
    // Box2D's normal points from fixture A to fixture B.
    Vec2 normal{manifold.normal.x, manifold.normal.y};
    // Stored normals run from pair.a, the lower id, to pair.b, whichever fixture Box2D called A.
    if (!aFirst) normal = -normal;
    for (int i = 0; i < count; ++i) {
      pair.contacts.push_back({PhysicsUnits::ToUnits(manifold.points[i]), normal,
                               PhysicsUnits::ToUnits(manifold.separations[i])});
    }
  }

  struct Pending {
    Phase phase;
    Key key;
    Pair pair;
  };
  std::vector<Pending> events;
  for (auto& [key, pair] : current) {
    events.push_back({pairs.contains(key) ? Phase::Stay : Phase::Enter, key, pair});
  }
  for (auto& [key, pair] : pairs) {
    if (!current.contains(key)) events.push_back({Phase::Exit, key, pair});
  }
  // Replaced before any callback runs, so that Touching and EndPairsOf work on the new state.
  pairs = std::move(current);

  for (const Pending& event : events) {
    // An earlier callback may have ended this pair (a collider disabled); its exit already ran.
    if (event.phase != Phase::Exit && !pairs.contains(event.key)) continue;
    ++delivering;
    Deliver(event.phase, event.pair);
    --delivering;
    FlushEndedPairs();
  }
}

// Does nothing while a callback is running. The list is moved out first because exit callbacks may
// end more pairs; those land in the emptied list and the loop takes them next.
void ContactTracker::FlushEndedPairs() {
  while (delivering == 0 && !endedWhileDelivering.empty()) {
    std::vector<Pair> ended = std::move(endedWhileDelivering);
    endedWhileDelivering.clear();
    ++delivering;
    for (const Pair& pair : ended) Deliver(Phase::Exit, pair);
    --delivering;
  }
}

// Exits go out before this returns, unless a delivery is under way; then they follow once that
// delivery is finished.
void ContactTracker::EndPairsOf(const Collider2D& collider) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.first == collider.InstanceId() || it->first.second == collider.InstanceId()) {
      endedWhileDelivering.push_back(std::move(it->second));
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  FlushEndedPairs();
}

void ContactTracker::Deliver(Phase phase, const Pair& pair) {
  Collider2D* a = pair.a.Get();
  Collider2D* b = pair.b.Get();
  if (!a || !b) return;
  static const std::vector<ContactPoint2D> kNoContacts;
  const std::vector<ContactPoint2D>& contacts = phase == Phase::Exit ? kNoContacts : pair.contacts;
  // Each side sees the normal pointing from the other collider towards itself.
  DeliverSide(phase, *a, *b, pair.trigger, contacts, true);
  // Checked again because the first side's listeners may have destroyed a collider.
  if (pair.b.Get() && pair.a.Get()) DeliverSide(phase, *b, *a, pair.trigger, contacts, false);
}

void ContactTracker::DeliverSide(Phase phase, Collider2D& self, Collider2D& other, bool trigger,
                                 const std::vector<ContactPoint2D>& contacts, bool flipNormals) {
  // Collected as Refs before any call, since a callback may add or destroy components while the
  // list is in use.
  std::vector<Ref<Component>> listeners;
  std::vector<Node*> nodes{self.GetNode()};
  if (Rigidbody2D* body = self.AttachedRigidbody()) {
    // A body on the collider's own node is not added, or its listeners would be called twice.
    if (body->GetNode() != self.GetNode()) nodes.push_back(body->GetNode());
  }
  for (Node* node : nodes) {
    if (!node) continue;
    for (auto& component : node->Components()) {
      if (dynamic_cast<ICollisionListener*>(component.get())) listeners.emplace_back(component.get());
    }
  }
  if (listeners.empty()) return;

  Ref<Collider2D> selfRef(&self);
  Ref<Collider2D> otherRef(&other);
  Collision2D collision;
  if (!trigger) {
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.thisCollider = &self;
    collision.thisRigidbody = self.AttachedRigidbody();
    collision.contacts = contacts;
    // For a ball as a on a floor as b the stored normal is (0, -1); flipped, the ball sees (0, 1),
    // and the floor gets it unflipped.
    if (flipNormals) {
      for (ContactPoint2D& point : collision.contacts) point.normal = -point.normal;
    }
  }
  for (Ref<Component>& ref : listeners) {
    Component* component = ref.Get();
    // A listener may destroy either collider at once; later listeners then get nothing.
    if (!component || !component->IsActiveAndEnabled() || !selfRef || !otherRef) continue;
    auto* listener = dynamic_cast<ICollisionListener*>(component);
    if (trigger) {
      switch (phase) {
        case Phase::Enter: listener->OnTriggerEnter2D(&other); break;
        case Phase::Stay: listener->OnTriggerStay2D(&other); break;
        case Phase::Exit: listener->OnTriggerExit2D(&other); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: listener->OnCollisionEnter2D(collision); break;
        case Phase::Stay: listener->OnCollisionStay2D(collision); break;
        case Phase::Exit: listener->OnCollisionExit2D(collision); break;
      }
    }
  }
}

}  // namespace Engine
