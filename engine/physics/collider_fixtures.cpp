// The collider half of PhysicsWorld2D: which body carries a collider, and its Box2D fixtures.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_decomposer.h"
#include "engine/physics/rigidbody_2d.h"

namespace Engine {

namespace {
// Applies to the rotation and scale terms, which have no unit; the translation gets its own,
// coarser limit.
constexpr float kMatrixTolerance = 1e-5f;
constexpr float kTranslationTolerance = 1e-3f;  // units
// Box2D merges corners closer than half a linear slop; keep well clear of that.
constexpr float kWeldMetres = b2_linearSlop;
constexpr float kMinAreaSquareMetres = b2_linearSlop * b2_linearSlop;

// Searches from the collider's own node upwards. A body that is not in the world is passed over,
// so the search can still end at one further up; nullptr means the collider needs a static body of
// its own.
Rigidbody2D* CarryingBody(const Collider2D& collider) {
  for (const Node* node = collider.GetNode(); node; node = node->Parent()) {
    for (Rigidbody2D* body : node->GetComponents<Rigidbody2D>()) {
      if (body->InWorld()) return body;
    }
  }
  return nullptr;
}

// Compares with tolerances because the matrix is computed anew at each sync, and rounding noise
// alone must not cause a rebuild.
bool SameMatrix(const Affine2D& x, const Affine2D& y) {
  return std::fabs(x.a - y.a) <= kMatrixTolerance && std::fabs(x.b - y.b) <= kMatrixTolerance &&
         std::fabs(x.c - y.c) <= kMatrixTolerance && std::fabs(x.d - y.d) <= kMatrixTolerance &&
         std::fabs(x.tx - y.tx) <= kTranslationTolerance && std::fabs(x.ty - y.ty) <= kTranslationTolerance;
}

// The body frame is the carrying node's world position and rotation, without its scale.
Affine2D BodyFrame(const Node& node) {
  const RectTransform& t = node.Transform();
  // Box2D bodies have no scale, so the node's scale stays in the collider-to-body matrix and is
  // baked into the fixtures.
  return Affine2D::TRS(t.Position(), t.Rotation(), {1, 1});
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// Brings a collider up to date in three steps: a change of carrier moves it to another body, an
// own static body follows its node, and a changed ShapeKey rebuilds the fixtures. When nothing has
// changed, no Box2D object is touched.
void PhysicsWorld2D::SyncCollider(Collider2D& collider) {
  Rigidbody2D* carrier = CarryingBody(collider);
  Collider2D::Link& link = collider.link;
  // A missing body means the collider is not attached yet. Detaching comes first because the
  // fixtures belong to the old body; attaching builds new ones, so the key needs no check
  // afterwards.
  if (carrier != link.rigidbody || !link.body) {
    DetachCollider(collider);
    AttachCollider(collider, carrier);
    return;
  }
  if (link.ownBody) {
    RectTransform& t = collider.GetNode()->Transform();
    Vec2 position = t.Position();
    float rotation = t.Rotation();
    // The limit is on the squared length: 1e-8 stands for a move of 0.0001 units.
    if ((position - link.syncedPosition).SqrLength() > 1e-8f ||
        std::fabs(Mathf::DeltaAngle(link.syncedRotation, rotation)) > 1e-4f) {
      link.ownBody->SetTransform(PhysicsUnits::ToMetres(position), rotation * kDegToRad);
      link.syncedPosition = position;
      link.syncedRotation = rotation;
      // Moving a static body does not wake its neighbours; a sleeping body that rested on it would
      // otherwise hang in the air.
      for (b2ContactEdge* edge = link.ownBody->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    }
  }
  const Node& frameNode = carrier ? *carrier->GetNode() : *collider.GetNode();
  // Relative to the body, so a carrier's movement alone changes nothing: a child at x 130 under a
  // carrier at x 100 stays at 30 when both move.
  Affine2D toBody = BodyFrame(frameNode).Inverse() * collider.GetNode()->Transform().WorldMatrix();
  const Collider2D::ShapeKey& key = link.key;
  // The rect enters the key only when it sets the size; otherwise resizing the node causes no
  // rebuild.
  Rect rect = collider.settings.autoSizeToRect ? collider.Transform().GetRect() : Rect{};
  if (!key.valid || !SameMatrix(key.toBody, toBody) || !(key.rect == rect) ||
      key.version != collider.settings.version || key.layer != collider.GetNode()->Layer()) {
    BuildFixtures(collider);
  }
}

// Expects an unattached link, as DetachCollider leaves it.
void PhysicsWorld2D::AttachCollider(Collider2D& collider, Rigidbody2D* carrier) {
  Collider2D::Link& link = collider.link;
  link.rigidbody = carrier;
  if (carrier) {
    link.body = carrier->link.body;
  } else {
    RectTransform& t = collider.GetNode()->Transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    // Remembering the pose used for the body lets the next sync detect real movement only.
    link.syncedPosition = t.Position();
    link.syncedRotation = t.Rotation();
    def.position = PhysicsUnits::ToMetres(link.syncedPosition);
    def.angle = link.syncedRotation * kDegToRad;
    link.ownBody = world->CreateBody(&def);
    link.body = link.ownBody;
  }
  BuildFixtures(collider);
}

// Fixtures go before the own body, since destroying a body frees its fixtures too. ApplyMass needs
// the rigidbody link and has to see the body without these fixtures, so it sits between the two
// clean-ups. The reset key is invalid and cannot match at a later sync.
void PhysicsWorld2D::DetachCollider(Collider2D& collider) {
  Collider2D::Link& link = collider.link;
  if (link.body) {
    for (b2Fixture* fixture : link.fixtures) link.body->DestroyFixture(fixture);
  }
  link.fixtures.clear();
  if (link.ownBody) world->DestroyBody(link.ownBody);
  if (link.rigidbody) link.rigidbody->ApplyMass();
  link.ownBody = nullptr;
  link.body = nullptr;
  link.rigidbody = nullptr;
  link.key = {};
}

// Replaces all fixtures on link.body, which must already be set.
void PhysicsWorld2D::BuildFixtures(Collider2D& collider) {
  Collider2D::Link& link = collider.link;
  for (b2Fixture* fixture : link.fixtures) link.body->DestroyFixture(fixture);
  link.fixtures.clear();

  Node& node = *collider.GetNode();
  const Collider2D::Settings& s = collider.settings;
  const Node& frameNode = link.rigidbody ? *link.rigidbody->GetNode() : node;
  Collider2D::ShapeKey key;
  key.toBody = BodyFrame(frameNode).Inverse() * node.Transform().WorldMatrix();
  key.rect = s.autoSizeToRect ? node.Transform().GetRect() : Rect{};
  key.version = s.version;
  key.layer = node.Layer();
  key.valid = true;
  // Stored even if no fixture results, so a degenerate shape is not tried again at each sync, only
  // after a change.
  link.key = key;

  std::vector<ColliderShape> shapes;
  collider.CollectShapes(node.Transform().GetRect(), shapes);
  // The right-hand matrix applies first: node space to body space in units, then to metres.
  Affine2D toMetres = Affine2D::Scaling({PhysicsUnits::kMetresPerUnit, PhysicsUnits::kMetresPerUnit}) * key.toBody;
  Vec2 scale = key.toBody.ScaleFactors();
  // A Box2D circle cannot become an ellipse, so the larger axis decides: radius 50 at scale (2,
  // 0.5) becomes 100 units.
  float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y)) * PhysicsUnits::kMetresPerUnit;

  b2FixtureDef def;
  def.density = std::max(s.density, 0.0f);
  def.friction = std::max(s.friction, 0.0f);
  def.restitution = Mathf::Clamp01(s.bounciness);
  def.isSensor = s.trigger;
  // ContactTracker reads this pointer back, so the fixtures must not outlive the collider.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    // CreateFixture clones the shape, which is why callers can pass local ones.
    link.fixtures.push_back(link.body->CreateFixture(&def));
  };

  for (const ColliderShape& shape : shapes) {
    switch (shape.kind) {
      case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = ToB2(toMetres.TransformPoint(shape.center + s.offset));
        circle.m_radius = shape.radius * radiusScale;
        // The first test also rejects NaN, the second infinity.
        if (circle.m_radius >= b2_linearSlop && std::isfinite(circle.m_radius)) add(circle);
        break;
      }
      case ColliderShape::Kind::Polygon: {
        PolygonDecomposer::Outline outline;
        for (Vec2 p : shape.points) outline.push_back(toMetres.TransformPoint(p + s.offset));
        for (const auto& piece : PolygonDecomposer::ConvexPieces(outline, b2_maxPolygonVertices, kWeldMetres,
                                                                 kMinAreaSquareMetres)) {
          // Box2D surrounds polygons with a skin of b2_polygonRadius. Shrinking the core by that
          // much puts the skin's outer face on the drawn outline.
          PolygonDecomposer::Outline core = PolygonDecomposer::Inset(piece, b2_polygonRadius);
          std::vector<b2Vec2> points;
          for (Vec2 p : core) points.push_back(ToB2(p));
          b2PolygonShape polygon;
          polygon.Set(points.data(), static_cast<int32>(points.size()));
          // Box2D weighs the core only; the piece's own area is what the density applies to.
          float density = def.density;
          // A 1 by 1 metre piece with a 0.01 skin has a core of 0.98 by 0.98, area 0.9604, so the
          // density rises by about 1.041 and the mass is that of the full square. The value is
          // restored afterwards because def is shared.
          def.density *= PolygonDecomposer::SignedArea(piece) / PolygonDecomposer::SignedArea(core);
          add(polygon);
          def.density = density;
        }
        break;
      }
      case ColliderShape::Kind::Polyline: {
        // Written as i + 1 so that an empty list does not wrap the unsigned size.
        for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
          Vec2 a = toMetres.TransformPoint(shape.points[i] + s.offset);
          Vec2 b = toMetres.TransformPoint(shape.points[i + 1] + s.offset);
          // Skips segments too short for Box2D; the negated form also catches NaN.
          if (!((b - a).Length() >= b2_linearSlop)) continue;
          b2EdgeShape edge;
          edge.SetTwoSided(ToB2(a), ToB2(b));
          add(edge);
        }
        break;
      }
    }
  }
  // Warns once per collider, and not when the collider supplied no shapes at all.
  if (link.fixtures.empty() && !shapes.empty() && !link.warnedDegenerate) {
    link.warnedDegenerate = true;
    Log::Warning("Collider2D on '" + node.Path() + "': the shape is too small or degenerate and takes no part");
  }
  // Box2D recomputes a body's mass as fixtures come and go, so the rigidbody's own mass settings
  // are applied again last.
  if (link.rigidbody) link.rigidbody->ApplyMass();
}

}  // namespace Engine
