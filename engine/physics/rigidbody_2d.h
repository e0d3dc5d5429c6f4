// Rigidbody2D: puts its node under physics. Dynamic bodies write their world pose to the node after
// each step; kinematic ones move by velocity or MovePosition; moving the node by code teleports the
// body before the next step. Units: canvas units, seconds, kilograms, degrees — never metres.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace Engine {

class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  // Copies the settings and the velocity; the copy makes its own body.
  Rigidbody2D(const Rigidbody2D& other) : Component(other), settings(other.settings) {}
  ~Rigidbody2D() override;

  BodyType2D BodyType() const { return settings.type; }
  void SetBodyType(BodyType2D type);
  // Off: the body leaves the simulation and the queries but keeps its velocity for when it is back.
  bool Simulated() const { return settings.simulated; }
  void SetSimulated(bool value);
  float GravityScale() const { return settings.gravityScale; }
  void SetGravityScale(float value);

  Vec2 Velocity() const;  // units per second
  void SetVelocity(Vec2 unitsPerSecond);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  // Kilograms. Without auto mass the mass is this value whatever the colliders' size (the default);
  // with it, the colliders' area times their density.
  float Mass() const;
  void SetMass(float kilograms);
  bool UseAutoMass() const { return settings.useAutoMass; }
  void SetUseAutoMass(bool value);
  // Velocity damping per second.
  float LinearDrag() const { return settings.linearDrag; }
  void SetLinearDrag(float value);
  float AngularDrag() const { return settings.angularDrag; }
  void SetAngularDrag(float value);
  bool FreezeRotation() const { return settings.freezeRotation; }
  void SetFreezeRotation(bool value);

  // Force in kg·units/s² (acts for the next step); impulse in kg·units/s. Dynamic bodies only.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Torque in kg·units²/s² (impulse: kg·units²/s), counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Moves the body through the next step to this world pose, pushing what is in the way
  // (kinematic and dynamic bodies; a static body is placed there at once).
  void MovePosition(Vec2 worldPosition);
  void MoveRotation(float worldDegrees);

  // The body's world pose as of the last step (the node's while not in the world).
  Vec2 Position() const;
  float Rotation() const;
  Vec2 WorldCenterOfMass() const;
  bool IsAwake() const;
  void WakeUp();

  bool InWorld() const { return link.world != nullptr; }
  // The Box2D body, in metres; for the physics module and its tests. nullptr when not in the world.
  b2Body* NativeBody() const { return link.body; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;

  struct Settings {
    BodyType2D type = BodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1;
    float mass = 1;
    bool useAutoMass = false;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    // Kept here while there is no body, and while the body is out of the simulation.
    Vec2 velocity;
    float angularVelocity = 0;
  };
  struct Link {
    PhysicsWorld2D* world = nullptr;
    b2Body* body = nullptr;
    Vec2 syncedPosition;
    float syncedRotation = 0;
    float angleBeforeStep = 0;  // radians, Box2D's unwrapped angle
    bool hasMove = false;
    Vec2 moveTarget;
    bool hasMoveRotation = false;
    float moveRotationTarget = 0;
    Vec2 velocityBeforeMove;
    float angularVelocityBeforeMove = 0;
  };

  void ApplyMass();

  Settings settings;
  Link link;
};

}  // namespace Engine
