// Collider2D: the base of the 2D colliders. In the world while enabled on an active node, out of
// queries and contacts at once when disabled. Rides on the nearest enabled Rigidbody2D on its node
// or above, else is static and follows its node; follows its node's scale, rotation and rect.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

class b2Body;
class b2Fixture;

namespace Engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  // Copies the settings; the copy joins the world on its own.
  Collider2D(const Collider2D& other) : Component(other), settings(other.settings) {}
  ~Collider2D() override;

  bool IsTrigger() const { return settings.trigger; }
  void SetTrigger(bool value);
  // Shifts the shape in the node's local space, units.
  Vec2 Offset() const { return settings.offset; }
  void SetOffset(Vec2 value);
  // Size from the node's rect (centred on the rect) instead of the collider's own size.
  bool AutoSizeToRect() const { return settings.autoSizeToRect; }
  void SetAutoSizeToRect(bool value);
  // Material: density in kg per square metre of Box2D (used with auto mass), friction 0.., bounciness 0..1.
  float Density() const { return settings.density; }
  void SetDensity(float value);
  float Friction() const { return settings.friction; }
  void SetFriction(float value);
  float Bounciness() const { return settings.bounciness; }
  void SetBounciness(float value);

  // Tags and layers are the node's.
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // Registered with the world: enabled on an active node.
  bool InWorld() const { return link.world != nullptr; }
  Rigidbody2D* AttachedRigidbody() const { return link.rigidbody; }
  bool OverlapPoint(Vec2 worldPoint) const;
  // World bounding box of the shape as last placed; an empty rect when not in the world.
  Rect Bounds() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  // The shapes in the node's local space, without the offset applied; `rect` is the node's rect.
  virtual void CollectShapes(const Rect& rect, std::vector<ColliderShape>& out) const = 0;
  // Subclasses call this when their geometry settings change.
  void MarkShapeChanged() { ++settings.version; }

 private:
  friend class PhysicsWorld2D;
  friend class ColliderFixtures;

  struct Settings {
    bool trigger = false;
    bool autoSizeToRect = false;
    Vec2 offset;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;
    std::uint64_t version = 0;
  };
  // What the fixtures were built from; a difference means a rebuild.
  struct ShapeKey {
    Affine2D toBody;
    Rect rect;
    std::uint64_t version = 0;
    int layer = 0;
    bool valid = false;
  };
  // Box2D state, owned by the world; never copied.
  struct Link {
    PhysicsWorld2D* world = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;     // the body the fixtures are on
    b2Body* ownBody = nullptr;  // a static body of this collider's own, when no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures;
    ShapeKey key;
    Vec2 syncedPosition;
    float syncedRotation = 0;
    bool warnedDegenerate = false;
  };

  Settings settings;
  Link link;
};

}  // namespace Engine
