/*
 * Holds a collider's settings and its membership of PhysicsWorld2D. Geometry and material setters
 * store a value and raise a version; the fixtures change later, when the world syncs the collider
 * and finds the version different. Enabling registers with the running world, while disabling and
 * destruction take the collider out again. OverlapPoint and Bounds read Box2D state through link,
 * so outside the world they report no hit and an empty rect.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world_2d.h"

namespace Engine {

Collider2D::~Collider2D() {
  if (link.world) link.world->RemoveCollider(*this, false);
}

void Collider2D::SetTrigger(bool value) {
  // An unchanged value leaves the version alone and so saves a rebuild of the fixtures.
  if (settings.trigger == value) return;
  settings.trigger = value;
  MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
  if (settings.offset == value) return;
  settings.offset = value;
  MarkShapeChanged();
}

void Collider2D::SetAutoSizeToRect(bool value) {
  if (settings.autoSizeToRect == value) return;
  settings.autoSizeToRect = value;
  MarkShapeChanged();
}

void Collider2D::SetDensity(float value) {
  settings.density = std::max(value, 0.0f);
  MarkShapeChanged();
}

void Collider2D::SetFriction(float value) {
  settings.friction = std::max(value, 0.0f);
  MarkShapeChanged();
}

void Collider2D::SetBounciness(float value) {
  settings.bounciness = Mathf::Clamp01(value);
  MarkShapeChanged();
}

const std::string& Collider2D::Tag() const {
  // The result is a reference, so the fallback for a missing node has to outlive the call.
  static const std::string kNone;
  return GetNode() ? GetNode()->Tag() : kNone;
}

bool Collider2D::CompareTag(std::string_view tag) const { return GetNode() && GetNode()->CompareTag(tag); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!link.world) return false;
  // Nodes may have moved since the last sync; the test has to see them where they are now.
  link.world->SyncTransforms();
  return PhysicsWorld2D::Contains(*this, worldPoint);
}

// Joins the boxes of all fixtures in metres and converts the result to units. Unlike OverlapPoint
// it does not sync first.
Rect Collider2D::Bounds() const {
  if (!link.body || link.fixtures.empty()) return {};
  b2AABB total{};
  bool first = true;
  for (b2Fixture* fixture : link.fixtures) {
    const b2Shape* shape = fixture->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB box;
      shape->ComputeAABB(&box, link.body->GetTransform(), child);
      if (shape->GetType() == b2Shape::e_edge) {
        // An edge's skin is no part of what was drawn.
        b2Vec2 skin(shape->m_radius, shape->m_radius);
        box.lowerBound += skin;
        box.upperBound -= skin;
      }
      // The first box replaces total; combining it with the zero box would stretch the result to
      // the world origin.
      if (first) {
        total = box;
        first = false;
      } else {
        total.Combine(box);
      }
    }
  }
  if (first) return {};  // shapes without children (an empty chain) cover nothing
  Vec2 min = PhysicsUnits::ToUnits(total.lowerBound);
  Vec2 max = PhysicsUnits::ToUnits(total.upperBound);
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void Collider2D::OnEnable() {
  PhysicsWorld2D* world = PhysicsWorld2D::Get();
  if (!world) {
    Log::Warning("Collider2D on '" + GetNode()->Path() + "': no running app, so no physics");
    return;
  }
  world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (link.world) link.world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (link.world) link.world->RemoveCollider(*this);
}

}  // namespace Engine
