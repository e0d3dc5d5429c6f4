/*
 * Keeps a node's physics settings and mirrors them onto a Box2D body while one exists. The
 * settings hold what was asked for, with or without a body; the link holds the world, the body and
 * pending moves. Enabling hands the component to the world, and disabling, destroying or deleting
 * it takes it out. Setters store first and then forward, converting units and degrees to metres
 * and radians, and most getters prefer the live body.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world_2d.h"

namespace Engine {

using PhysicsUnits::ToMetres;
using PhysicsUnits::ToUnits;

namespace {
// Floor for explicit masses; Box2D would turn a zero mass on a dynamic body into 1 kg.
constexpr float kMinimumMass = 1e-4f;

b2BodyType ToB2(BodyType2D type) {
  switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum.
  return b2_staticBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // A component that was never enabled, such as a fresh copy, has no world and skips this.
  if (link.world) link.world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld2D* world = PhysicsWorld2D::Get();
  if (!world) {
    Log::Warning("Rigidbody2D on '" + GetNode()->Path() + "': no running app, so no physics");
    return;
  }
  world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (link.world) link.world->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (link.world) link.world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (settings.type == type) return;
  settings.type = type;
  if (!link.body) return;
  link.body->SetType(ToB2(type));
  // SetType recomputes the mass from the shapes, so an explicit mass has to be put back.
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool value) {
  if (settings.simulated == value) return;
  settings.simulated = value;
  if (link.world) link.world->SimulatedChanged(*this);
}

void Rigidbody2D::SetGravityScale(float value) {
  settings.gravityScale = value;
  if (link.body) link.body->SetGravityScale(value);
}

Vec2 Rigidbody2D::Velocity() const {
  // A body out of the simulation is not asked; the stored velocity stands in for it.
  if (link.body && settings.simulated) return ToUnits(link.body->GetLinearVelocity());
  return settings.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 unitsPerSecond) {
  settings.velocity = unitsPerSecond;
  if (link.body && settings.simulated) link.body->SetLinearVelocity(ToMetres(unitsPerSecond));
}

float Rigidbody2D::AngularVelocity() const {
  if (link.body && settings.simulated) return link.body->GetAngularVelocity() * kRadToDeg;
  return settings.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  settings.angularVelocity = degreesPerSecond;
  if (link.body && settings.simulated) link.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Rigidbody2D::Mass() const {
  // Box2D reports 0 for static and kinematic bodies, so those return the setting.
  if (link.body && settings.type == BodyType2D::Dynamic) return link.body->GetMass();
  return settings.mass;
}

void Rigidbody2D::SetMass(float kilograms) {
  // Written as a negation so that NaN is caught too; std::max below would let it through.
  if (!(kilograms > 0)) {
    Log::Warning("Rigidbody2D on '" + GetNode()->Path() + "': mass must be positive");
    kilograms = kMinimumMass;
  }
  settings.mass = std::max(kilograms, kMinimumMass);
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  settings.useAutoMass = value;
  ApplyMass();
}

// Overrides the shapes' mass while keeping their mass distribution. It has to run again after each
// Box2D call that recomputes mass.
void Rigidbody2D::ApplyMass() {
  b2Body* body = link.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts from the shapes' own values, so repeated calls do not scale an earlier override.
  body->ResetMassData();
  if (settings.useAutoMass) return;
  b2MassData data;
  body->GetMassData(&data);
  float fromShapes = data.mass;
  float centreSquared = b2Dot(data.center, data.center);
  // Box2D gives the inertia about the body's origin; the parallel axis term is taken off before
  // scaling and added back after. With 2 kg, centre distance squared 9 and inertia 22, the central
  // part is 4; at 6 kg it becomes 12, and the new inertia 12 + 54 = 66.
  float centralInertia = data.I - fromShapes * centreSquared;
  float mass = settings.mass;
  // Same shape, other mass: the inertia about the centre scales with it.
  float scaledInertia = fromShapes > 0 ? centralInertia * mass / fromShapes : 0;
  data.mass = mass;
  // Box2D subtracts the offset term again and needs a positive rest. When rounding could swallow
  // that rest, or rotation is frozen, 0 is passed and the body does not turn.
  data.I = scaledInertia > 1e-9f * (1 + mass * centreSquared) ? scaledInertia + mass * centreSquared : 0;
  body->SetMassData(&data);
}

void Rigidbody2D::SetLinearDrag(float value) {
  // Negative damping would speed the body up.
  settings.linearDrag = std::max(value, 0.0f);
  if (link.body) link.body->SetLinearDamping(settings.linearDrag);
}

void Rigidbody2D::SetAngularDrag(float value) {
  settings.angularDrag = std::max(value, 0.0f);
  if (link.body) link.body->SetAngularDamping(settings.angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  settings.freezeRotation = value;
  if (!link.body) return;
  link.body->SetFixedRotation(value);
  // SetFixedRotation also recomputes the mass from the shapes.
  ApplyMass();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!link.body || !settings.simulated || settings.type != BodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    // A force acts over the next step, while an impulse changes the velocity at once. The `true`
    // wakes a sleeping body, which would otherwise ignore the push.
    link.body->ApplyForceToCenter(ToMetres(force), true);
  } else {
    link.body->ApplyLinearImpulseToCenter(ToMetres(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!link.body || !settings.simulated || settings.type != BodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    link.body->ApplyForce(ToMetres(force), ToMetres(worldPoint), true);
  } else {
    link.body->ApplyLinearImpulse(ToMetres(force), ToMetres(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!link.body || !settings.simulated || settings.type != BodyType2D::Dynamic) return;
  // Torque carries length squared, so ToMetres would scale it wrongly.
  float newtonMetres = PhysicsUnits::TorqueToNewtonMetres(torque);
  if (mode == ForceMode2D::Force) {
    link.body->ApplyTorque(newtonMetres, true);
  } else {
    link.body->ApplyAngularImpulse(newtonMetres, true);
  }
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  if (!link.body || settings.type == BodyType2D::Static || !settings.simulated) {
    GetNode()->Transform().SetPosition(worldPosition);
    return;
  }
  // Only recorded here, for the world to apply during the step; a second call before then replaces
  // the target. Rotation has its own flag, so either can be moved alone.
  link.hasMove = true;
  link.moveTarget = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  if (!link.body || settings.type == BodyType2D::Static || !settings.simulated) {
    GetNode()->Transform().SetRotation(worldDegrees);
    return;
  }
  link.hasMoveRotation = true;
  link.moveRotationTarget = worldDegrees;
}

Vec2 Rigidbody2D::Position() const {
  return link.body ? ToUnits(link.body->GetPosition()) : GetNode()->Transform().Position();
}

float Rigidbody2D::Rotation() const {
  // Box2D's angle is unwrapped: two full turns read as 720, not 0.
  return link.body ? link.body->GetAngle() * kRadToDeg : GetNode()->Transform().Rotation();
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
  // Without a body there are no mass data, so the node's position serves as the centre.
  return link.body ? ToUnits(link.body->GetWorldCenter()) : GetNode()->Transform().Position();
}

bool Rigidbody2D::IsAwake() const { return link.body && link.body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (link.body) link.body->SetAwake(true);
}

}  // namespace Engine
