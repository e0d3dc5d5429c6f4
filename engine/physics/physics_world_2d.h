// PhysicsWorld2D: one runtime's 2D physics, made on first use, stepped at the fixed rate (50 Hz)
// after the components' FixedUpdate: moved nodes go to their bodies, Box2D steps, dynamic bodies
// write their pose to their nodes, callbacks run. Canvas units only; queries see nodes as they are.
#pragma once
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/raycast_hit_2d.h"

class b2World;

namespace Engine {

class Collider2D;
class ContactTracker;
class Node;
class Rigidbody2D;
class Runtime;

class PhysicsWorld2D {
 public:
  // The current runtime's world; nullptr outside a runtime.
  static PhysicsWorld2D* Get();
  static PhysicsWorld2D& Of(Runtime& runtime);

  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // Units per second squared; the default is Earth's, (0, -981).
  Vec2 Gravity() const;
  void SetGravity(Vec2 unitsPerSecondSquared);
  // Off: only explicit Step calls advance the world.
  bool AutoStep() const { return autoStep; }
  void SetAutoStep(bool value) { autoStep = value; }
  void Step(float seconds);
  // Brings bodies and shapes up to date with their nodes (queries and steps do it themselves).
  void SyncTransforms();

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Whether point and ray queries report triggers; on by default.
  bool QueriesHitTriggers() const { return queriesHitTriggers; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

  // Whether `upper` is drawn above `lower`. The default is depth-first hierarchy order (a child
  // above its parent, a later sibling above an earlier one); the drawing layer may know better
  // (sorted canvases) and plug in its own.
  using DrawnAbove = std::function<bool(const Node& upper, const Node& lower)>;
  void SetTopMostOrder(DrawnAbove order) { drawnAbove = std::move(order); }

  // The top-most collider at a world point: the one drawn last. nullptr when none.
  Collider2D* OverlapPoint(Vec2 worldPoint, LayerMask mask = kDefaultRaycastLayers);
  // Every collider at the point, top-most first.
  std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, LayerMask mask = kDefaultRaycastLayers);
  // Along `direction` (any length) for `distance` units. A ray that starts inside a collider hits
  // it at distance 0.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                       LayerMask mask = kDefaultRaycastLayers);
  // One hit per collider, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = kDefaultRaycastLayers);

  int BodyCount() const { return static_cast<int>(bodies.size()); }
  int ColliderCount() const { return static_cast<int>(colliders.size()); }
  // Box2D itself, in metres; for the physics module and its tests.
  b2World& Native() { return *world; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class PhysicsWorldRegistry;
  class LayerFilter;

  explicit PhysicsWorld2D(Runtime& runtime);

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  // `notify`: exit callbacks for its contacts; never from a destructor.
  void RemoveCollider(Collider2D& collider, bool notify = true);
  void SimulatedChanged(Rigidbody2D& body);

  bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
  bool Accepts(const Collider2D& collider, LayerMask mask) const;
  static bool Contains(const Collider2D& collider, Vec2 worldPoint);
  void SyncBody(Rigidbody2D& body);
  void SyncCollider(Collider2D& collider);
  void AttachCollider(Collider2D& collider, Rigidbody2D* rigidbody);
  void DetachCollider(Collider2D& collider);
  void BuildFixtures(Collider2D& collider);
  void ApplyMoves(float seconds);
  void WriteBodiesToNodes();
  void SortTopMostFirst(std::vector<Collider2D*>& hits) const;

  Runtime* runtime;
  std::unique_ptr<b2World> world;
  std::unique_ptr<LayerFilter> filter;
  std::unique_ptr<ContactTracker> contacts;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::array<LayerMask, kLayerCount> collisionMatrix;
  int hookId = 0;
  std::weak_ptr<char> hookAlive;  // expires with the runtime's hook, so a dead runtime is noticed
  DrawnAbove drawnAbove;
  bool autoStep = true;
  bool queriesHitTriggers = true;
  bool stepping = false;
};

}  // namespace Engine
