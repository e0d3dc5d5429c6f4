/*
 * Keeps one Box2D world for each runtime and carries poses both ways between it and the nodes. A
 * fixed-step hook calls Step, which pushes node moves made by code into Box2D, turns requested
 * moves into velocities, steps, writes the results back and only then runs the contact callbacks.
 * The synced pose in each body's link tells a move by code from one made by the physics. Bodies
 * and colliders are listed as raw pointers, so they must be removed before they are destroyed.
 */
#include "engine/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody_2d.h"

namespace Engine {

using PhysicsUnits::ToMetres;
using PhysicsUnits::ToUnits;

namespace {
// Units per second squared: at 100 units to the metre, 9.81 m/s² downwards.
constexpr Vec2 kDefaultGravity{0, -981};
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below these a node counts as not moved by code (its pose was read back after the last write).
constexpr float kPositionTolerance = 1e-4f;
constexpr float kRotationTolerance = 1e-4f;

// Compares squared lengths, which spares a square root; rotations are in degrees.
bool Moved(Vec2 position, float rotation, Vec2 syncedPosition, float syncedRotation) {
  return (position - syncedPosition).SqrLength() > kPositionTolerance * kPositionTolerance ||
         std::fabs(Mathf::DeltaAngle(syncedRotation, rotation)) > kRotationTolerance;
}

// Bodies asleep on a static body would otherwise stay hanging where it used to be. Box2D keeps a
// contact while bounding boxes overlap, so a neighbour that does not quite touch may be woken too.
void WakeTouching(b2Body& body) {
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

// Held by pointer so that a reference handed out by Of stays valid when the vector grows or drops
// other worlds.
std::vector<std::unique_ptr<PhysicsWorld2D>>& Worlds() {
  static std::vector<std::unique_ptr<PhysicsWorld2D>> worlds;
  return worlds;
}
}  // namespace

// Box2D asks this filter when it pairs two fixtures and again after Refilter. It replaces the
// default filter, so the fixtures' own category, mask and group bits play no part.
class PhysicsWorld2D::LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld2D& owner) : world(owner) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    return ca && cb && world.ShouldCollide(*ca, *cb);
  }

 private:
  const PhysicsWorld2D& world;
};

class PhysicsWorldRegistry {
 public:
  static PhysicsWorld2D& Of(Runtime& runtime) {
    auto& worlds = Worlds();
    // A world whose runtime has gone lost its hook with it; its components are gone too.
    std::erase_if(worlds, [](const std::unique_ptr<PhysicsWorld2D>& w) { return w->hookAlive.expired(); });
    // The purge above has to come first: a new Runtime can get the address of a dead one and would
    // then match the old world here.
    for (auto& w : worlds) {
      if (w->runtime == &runtime) return *w;
    }
    worlds.push_back(std::unique_ptr<PhysicsWorld2D>(new PhysicsWorld2D(runtime)));
    return *worlds.back();
  }
};

PhysicsWorld2D* PhysicsWorld2D::Get() {
  Runtime* runtime = Runtime::Current();
  return runtime ? &Of(*runtime) : nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Of(Runtime& runtime) { return PhysicsWorldRegistry::Of(runtime); }

PhysicsWorld2D::PhysicsWorld2D(Runtime& owner)
    : runtime(&owner),
      world(std::make_unique<b2World>(ToMetres(kDefaultGravity))),
      filter(std::make_unique<LayerFilter>(*this)),
      contacts(std::make_unique<ContactTracker>()) {
  // One row for each layer, one bit for each layer it meets; at the start everything collides with
  // everything.
  collisionMatrix.fill(kAllLayers);
  world->SetContactFilter(filter.get());
  // Once the constructor returns, only the hook's closure owns the token. The weak hookAlive
  // therefore expires when the runtime drops the hook, which tells the destructor and the registry
  // without touching the runtime.
  auto token = std::make_shared<char>();
  hookAlive = token;
  hookId = owner.AddPhaseHook(FramePhase::FixedStep, [this, token] {
    if (autoStep) Step(Time::FixedDeltaTime());
  });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The runtime pointer is used only while the hook lives; after that it may dangle.
  if (!hookAlive.expired()) runtime->RemovePhaseHook(hookId);
  // The Box2D objects die with this world, so components that outlive it must not keep pointers to
  // them.
  for (Collider2D* collider : colliders) collider->link = {};
  for (Rigidbody2D* body : bodies) body->link = {};
}

Vec2 PhysicsWorld2D::Gravity() const { return ToUnits(world->GetGravity()); }

void PhysicsWorld2D::SetGravity(Vec2 unitsPerSecondSquared) {
  world->SetGravity(ToMetres(unitsPerSecondSquared));
  // Box2D applies no gravity to sleeping bodies, so resting ones would ignore the change.
  for (Rigidbody2D* body : bodies) body->link.body->SetAwake(true);
}

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    Log::Warning("PhysicsWorld2D: IgnoreLayerCollision needs layers 0.." + std::to_string(kLayerCount - 1));
    return;
  }
  // Called for both directions to keep the matrix symmetric, since ShouldCollide reads only the
  // row of its first collider. Ignoring layers 4 and 9 clears bit 9 in row 4 and bit 4 in row 9.
  auto set = [&](int row, int column) {
    if (ignore) {
      collisionMatrix[row] &= ~(1u << column);
    } else {
      collisionMatrix[row] |= 1u << column;
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  for (Collider2D* collider : colliders) {
    // Box2D keeps the contacts it has already accepted until they are flagged for filtering again.
    for (b2Fixture* fixture : collider->link.fixtures) fixture->Refilter();
  }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // The row is indexed directly and needs its own range check; LayerBit does the same for the
  // column.
  if (layerA < 0 || layerA >= kLayerCount) layerA = kDefaultLayer;
  return (collisionMatrix[layerA] & PhysicsLayers::LayerBit(layerB)) == 0;
}

bool PhysicsWorld2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  int la = a.GetNode()->Layer(), lb = b.GetNode()->Layer();
  if (la < 0 || la >= kLayerCount) la = kDefaultLayer;
  return (collisionMatrix[la] & PhysicsLayers::LayerBit(lb)) != 0;
}

// Builds the Box2D body from the saved settings and the node's current pose, then moves the
// colliders at or below the node onto it.
void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  const Rigidbody2D::Settings& s = rb.settings;
  RectTransform& transform = rb.GetNode()->Transform();
  b2BodyDef def;
  def.type = s.type == BodyType2D::Dynamic ? b2_dynamicBody
             : s.type == BodyType2D::Kinematic ? b2_kinematicBody
                                               : b2_staticBody;
  Vec2 position = transform.Position();
  float rotation = transform.Rotation();
  def.position = ToMetres(position);
  def.angle = rotation * kDegToRad;
  def.linearVelocity = ToMetres(s.velocity);
  def.angularVelocity = s.angularVelocity * kDegToRad;
  def.gravityScale = s.gravityScale;
  def.linearDamping = s.linearDrag;
  def.angularDamping = s.angularDrag;
  def.fixedRotation = s.freezeRotation;
  def.enabled = s.simulated;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.link = {};
  rb.link.world = this;
  rb.link.body = world->CreateBody(&def);
  // Recorded as already synced, so the next SyncBody does not take the starting pose for a move.
  rb.link.syncedPosition = position;
  rb.link.syncedRotation = rotation;
  rb.link.angleBeforeStep = def.angle;
  bodies.push_back(&rb);
  rb.ApplyMass();
  // Colliders below take the new body at once, so a query right after sees them on it.
  Node* bodyNode = rb.GetNode();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Node* node = colliders[i]->GetNode();
    if (node == bodyNode || node->IsChildOf(bodyNode)) SyncCollider(*colliders[i]);
  }
}

// Saves the velocities into the settings, where AddBody reads them, so a body that is added again
// carries on as before. A body that is not registered is ignored.
void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  auto it = std::find(bodies.begin(), bodies.end(), &rb);
  if (it == bodies.end()) return;
  b2Body* body = rb.link.body;
  // While simulation is off, the settings hold the values to keep, saved by SimulatedChanged when
  // it was switched off.
  if (rb.settings.simulated) {
    rb.settings.velocity = ToUnits(body->GetLinearVelocity());
    rb.settings.angularVelocity = body->GetAngularVelocity() * kRadToDeg;
  }
  std::vector<Collider2D*> riders;
  for (Collider2D* collider : colliders) {
    if (collider->link.rigidbody == &rb) {
      // Must come before DestroyBody, which frees the body's fixtures and would leave the
      // colliders' links dangling.
      DetachCollider(*collider);
      riders.push_back(collider);
    }
  }
  world->DestroyBody(body);
  bodies.erase(it);
  rb.link = {};
  // Only now, with the body out of the list and its link empty, can the riders find their new
  // place without it.
  for (Collider2D* collider : riders) SyncCollider(*collider);
}

void PhysicsWorld2D::SimulatedChanged(Rigidbody2D& rb) {
  b2Body* body = rb.link.body;
  if (!body) return;
  bool on = rb.settings.simulated;
  if (!on) {
    rb.settings.velocity = ToUnits(body->GetLinearVelocity());
    rb.settings.angularVelocity = body->GetAngularVelocity() * kRadToDeg;
  }
  body->SetEnabled(on);
  if (on) {
    // Takes over a pose the node was given in the meantime, before the saved velocities set the
    // body going again.
    SyncBody(rb);
    body->SetLinearVelocity(ToMetres(rb.settings.velocity));
    body->SetAngularVelocity(rb.settings.angularVelocity * kDegToRad);
    body->SetAwake(true);
  } else {
    rb.link.hasMove = rb.link.hasMoveRotation = false;
    // Exit callbacks may remove or destroy colliders, so the riders are gathered first and held as
    // Refs, which are checked again before each use.
    std::vector<Ref<Collider2D>> riders;
    for (Collider2D* collider : colliders) {
      if (collider->link.rigidbody == &rb) riders.emplace_back(collider);
    }
    for (auto& rider : riders) {
      if (Collider2D* collider = rider.Get()) contacts->EndPairsOf(*collider);
    }
  }
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  collider.link = {};
  collider.link.world = this;
  colliders.push_back(&collider);
  SyncCollider(collider);
}

// A second call finds nothing in the list and returns, so removal may be repeated.
void PhysicsWorld2D::RemoveCollider(Collider2D& collider, bool notify) {
  auto it = std::find(colliders.begin(), colliders.end(), &collider);
  if (it == colliders.end()) return;
  DetachCollider(collider);
  colliders.erase(it);
  collider.link = {};
  // Out of the queries first, so that exit callbacks no longer find it. Pairs left behind end
  // quietly at the next step, their colliders' Refs being empty.
  if (notify) contacts->EndPairsOf(collider);
}

// Copies the node's pose to the body, but only if code has moved the node since the last sync.
// Without that check each step would wake each body, and none could stay asleep.
void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
  b2Body* body = rb.link.body;
  if (!body) return;
  RectTransform& transform = rb.GetNode()->Transform();
  Vec2 position = transform.Position();
  float rotation = transform.Rotation();
  if (!Moved(position, rotation, rb.link.syncedPosition, rb.link.syncedRotation)) return;
  body->SetTransform(ToMetres(position), rotation * kDegToRad);
  rb.link.syncedPosition = position;
  rb.link.syncedRotation = rotation;
  // A static body never wakes its neighbours by itself, so they are woken one by one.
  if (body->GetType() == b2_staticBody) {
    WakeTouching(*body);
  } else {
    body->SetAwake(true);
  }
}

void PhysicsWorld2D::SyncTransforms() {
  // Box2D does not allow bodies or fixtures to be changed while it is stepping.
  if (world->IsLocked()) return;
  // Bodies go first, so that colliders are synced against bodies already in their new poses.
  for (std::size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
  for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
}

// Turns a requested move into the velocity that covers it in one step: 10 units in 0.02 s is 500
// units/s, or 5 m/s for Box2D. The old velocities are kept for WriteBodiesToNodes to restore.
void PhysicsWorld2D::ApplyMoves(float seconds) {
  for (Rigidbody2D* rb : bodies) {
    Rigidbody2D::Link& link = rb->link;
    if (!link.hasMove && !link.hasMoveRotation) continue;
    b2Body* body = link.body;
    link.velocityBeforeMove = ToUnits(body->GetLinearVelocity());
    // Kept in Box2D's radians per second and restored without conversion, unlike the linear
    // velocity, which is held in units.
    link.angularVelocityBeforeMove = body->GetAngularVelocity();
    if (link.hasMove) {
      Vec2 from = ToUnits(body->GetPosition());
      body->SetLinearVelocity(ToMetres((link.moveTarget - from) / seconds));
    }
    if (link.hasMoveRotation) {
      float from = body->GetAngle() * kRadToDeg;
      body->SetAngularVelocity(Mathf::DeltaAngle(from, link.moveRotationTarget) * kDegToRad / seconds);
    }
    body->SetAwake(true);
  }
}

// Finishes requested moves, then copies the poses of enabled, non-static bodies to their nodes and
// records them as synced.
void PhysicsWorld2D::WriteBodiesToNodes() {
  for (Rigidbody2D* rb : bodies) {
    Rigidbody2D::Link& link = rb->link;
    b2Body* body = link.body;
    // Only kinematic bodies are put on the target; a dynamic one stays where collisions let it get
    // to.
    if ((link.hasMove || link.hasMoveRotation) && body->GetType() == b2_kinematicBody) {
      // Box2D caps a step's travel; a kinematic body ends exactly where it was sent.
      b2Vec2 position = link.hasMove ? ToMetres(link.moveTarget) : body->GetPosition();
      float angle = body->GetAngle();
      if (link.hasMoveRotation) {
        // Adds the short turn to the old angle instead of setting the target itself. From 350 to
        // 10 degrees the body ends at 370, so the turn measured below is 20 and not -340.
        angle = link.angleBeforeStep +
                Mathf::DeltaAngle(link.angleBeforeStep * kRadToDeg, link.moveRotationTarget) * kDegToRad;
      }
      body->SetTransform(position, angle);
    }
    if (link.hasMove || link.hasMoveRotation) {
      // MovePosition leaves the velocity as it was.
      if (link.hasMove) body->SetLinearVelocity(ToMetres(link.velocityBeforeMove));
      if (link.hasMoveRotation) body->SetAngularVelocity(link.angularVelocityBeforeMove);
      link.hasMove = link.hasMoveRotation = false;
    }
    // The step does not move these; their poses come from the nodes.
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    RectTransform& transform = rb->GetNode()->Transform();
    Vec2 position = ToUnits(body->GetPosition());
    // Only the turn made in this step is added to the node, so its own count of full turns is
    // kept.
    float turned = (body->GetAngle() - link.angleBeforeStep) * kRadToDeg;
    if ((position - link.syncedPosition).SqrLength() > 0) transform.SetPosition(position);
    if (turned != 0) {
      // Under a mirrored parent a world turn is the opposite local turn.
      Node* parent = rb->GetNode()->Parent();
      float sign = parent && parent->Transform().WorldMatrix().Determinant() < 0 ? -1.0f : 1.0f;
      transform.SetLocalRotation(transform.LocalRotation() + turned * sign);
    }
    // Read back from the transform, not taken from the body, since going through the parents can
    // round the values and SyncBody would see the difference as a move by code.
    link.syncedPosition = transform.Position();
    link.syncedRotation = transform.Rotation();
  }
}

void PhysicsWorld2D::Step(float seconds) {
  // Written so that NaN is refused along with zero and negative times; ApplyMoves divides by this
  // value. The flag turns away a nested call made while a step is running.
  if (!(seconds > 0) || stepping) return;
  stepping = true;
  SyncTransforms();
  ApplyMoves(seconds);
  // Taken after SyncTransforms, so a turn made by code is not counted again as one made by the
  // physics.
  for (Rigidbody2D* rb : bodies) rb->link.angleBeforeStep = rb->link.body->GetAngle();
  world->Step(seconds, kVelocityIterations, kPositionIterations);
  WriteBodiesToNodes();
  stepping = false;
  // Comes last, when the nodes hold their new poses and the stepping flag is down, so listeners
  // see the finished step.
  contacts->Update(*world);
}

}  // namespace Engine
