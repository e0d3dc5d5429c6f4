// The query half of PhysicsWorld2D: points and rays against the colliders in the world.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world_2d.h"

namespace Engine {

using PhysicsUnits::ToMetres;
using PhysicsUnits::ToUnits;

namespace {
// An endless ray stops here (units); Box2D needs a finite segment.
constexpr float kLongestRay = 1e6f;
constexpr float kPointProbe = 1e-4f;  // metres around a query point

// Reads back the collider pointer kept in the fixture's user data. It can be null, so callers
// check before use.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Box2D's point and ray tests see a polygon's core, while contacts see the core grown by its skin
// (the collider's outline, see PolygonDecomposer::Inset). Queries must answer for the outline.
bool FixtureContains(const b2Fixture& fixture, const b2Vec2& point) {
  if (fixture.TestPoint(point)) return true;
  // For other shapes TestPoint has the last word; the skin test below needs polygon vertices.
  if (fixture.GetType() != b2Shape::e_polygon) return false;
  const auto& polygon = static_cast<const b2PolygonShape&>(*fixture.GetShape());
  // Polygon vertices are stored in the body's frame, so the point is brought there instead of
  // moving each vertex to the world.
  b2Vec2 local = b2MulT(fixture.GetBody()->GetTransform(), point);
  float reach = polygon.m_radius * polygon.m_radius;
  for (int32 i = 0; i < polygon.m_count; ++i) {
    b2Vec2 a = polygon.m_vertices[i], b = polygon.m_vertices[(i + 1) % polygon.m_count];
    b2Vec2 edge = b - a;
    // Projects the point onto the edge and clamps to its ends. With a = (0,0), b = (2,0) and local
    // = (3,1), 6 / 4 = 1.5 becomes 1, so the nearest point is (2,0). The 1e-12 floor keeps an edge
    // of no length from dividing by zero.
    float t = std::clamp(b2Dot(local - a, edge) / std::max(b2Dot(edge, edge), 1e-12f), 0.0f, 1.0f);
    b2Vec2 nearest = a + t * edge;
    if (b2DistanceSquared(local, nearest) <= reach) return true;
  }
  return false;
}

// The ray reached the core; the outline's flat side lies one skin further out along the normal.
float SkinCorrection(const b2Fixture& fixture, const b2Vec2& normal, Vec2 direction) {
  if (fixture.GetType() != b2Shape::e_polygon) return 0;
  // The cosine between the normal and the reversed ray: 1 head-on, 0.5 at 60 degrees. The ray
  // crosses skin / facing before it reaches the core, so 60 degrees gives two skins; grazing rays
  // are capped at three, or the correction would grow without useful limit.
  float facing = -(normal.x * direction.x + normal.y * direction.y);
  float skin = fixture.GetShape()->m_radius;
  return std::min(skin / std::max(facing, 1e-3f), skin * 3);
}

// Gathers the fixtures whose bounding boxes meet the query box. They are only candidates; the
// caller still has to test the real shapes.
class FixtureCollector final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    // True tells Box2D to go on; false would end the query at the first fixture.
    return true;
  }
  std::vector<b2Fixture*> found;
};

class RayCollector final : public b2RayCastCallback {
 public:
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
  };
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    hits.push_back({fixture, point, normal, fraction});
    return 1;  // every fixture along the whole ray
  }
  // Box2D reports these in no useful order, and a collider with several fixtures can appear more
  // than once; RaycastAll merges and sorts them.
  std::vector<Hit> hits;
};

// Painter's order: the active scene before the persistent one, then roots and children in
// sibling order, a node before its children, components in their order.
struct DrawOrderKey {
  std::vector<int> path;  // scene rank, then sibling indices from the root down
  int component = 0;
  bool operator>(const DrawOrderKey& o) const {
    // A path that extends another is a descendant, drawn later: above.
    return path != o.path ? path > o.path : component > o.component;
  }
};

// Walks from the node up to its root collecting sibling indices, adds the scene rank, then
// reverses the list so the most significant part comes first. The fourth child (index 3) of the
// second root (index 1) in the active scene collects 3, 1, 0 and ends as 0, 1, 3.
DrawOrderKey DrawOrderOf(const Collider2D& collider, Runtime* runtime) {
  std::vector<int> key;
  for (const Node* node = collider.GetNode(); node; node = node->Parent()) key.push_back(node->SiblingIndex());
  const Node* root = collider.GetNode();
  while (root->Parent()) root = root->Parent();
  // Rank 2 stays for a scene that is neither active nor persistent, and when there is no runtime,
  // so such nodes sort above the other two.
  int sceneRank = 2;
  if (runtime && root->GetScene() == runtime->Scenes().ActiveScene()) sceneRank = 0;
  if (runtime && root->GetScene() == runtime->Scenes().PersistentScene()) sceneRank = 1;
  key.push_back(sceneRank);
  std::reverse(key.begin(), key.end());
  DrawOrderKey order{std::move(key), 0};
  const auto& components = collider.GetNode()->Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    // The paths of two colliders on one node are equal, so their component index decides.
    if (components[i].get() == &collider) order.component = static_cast<int>(i);
  }
  return order;
}
}  // namespace

bool PhysicsWorld2D::Accepts(const Collider2D& collider, LayerMask mask) const {
  if (!collider.InWorld() || !collider.GetNode()->ActiveInHierarchy()) return false;
  if (!PhysicsLayers::Contains(mask, collider.GetNode()->Layer())) return false;
  return queriesHitTriggers || !collider.IsTrigger();
}

// Tests the fixtures at the poses of the last sync; unlike OverlapPointAll it does not call
// SyncTransforms itself.
bool PhysicsWorld2D::Contains(const Collider2D& collider, Vec2 worldPoint) {
  b2Vec2 point = ToMetres(worldPoint);
  return std::any_of(collider.link.fixtures.begin(), collider.link.fixtures.end(),
                     [&](const b2Fixture* f) { return FixtureContains(*f, point); });
}

void PhysicsWorld2D::SortTopMostFirst(std::vector<Collider2D*>& hits) const {
  if (hits.size() < 2) return;
  // When set, this callback replaces the painter's order entirely. It must be a strict ordering,
  // false for a node against itself, as std::stable_sort requires.
  if (drawnAbove) {
    std::stable_sort(hits.begin(), hits.end(), [&](const Collider2D* a, const Collider2D* b) {
      return drawnAbove(*a->GetNode(), *b->GetNode());
    });
    return;
  }
  // Each key is built once up front, because building it climbs the node tree and a sort compares
  // the same collider many times.
  std::vector<std::pair<DrawOrderKey, Collider2D*>> keyed;
  for (Collider2D* c : hits) keyed.emplace_back(DrawOrderOf(*c, runtime), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  for (std::size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].second;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 worldPoint, LayerMask mask) {
  std::vector<Collider2D*> hits;
  if (!std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y)) return hits;
  // Brings in node moves made since the last step, so the query answers for the current poses.
  SyncTransforms();
  b2Vec2 point = ToMetres(worldPoint);
  b2AABB box;
  // Padded by Box2D's polygon skin and a small probe, so a point lying only in the skin still
  // brings up its fixture. FixtureContains then gives the exact answer.
  box.lowerBound = point - b2Vec2(kPointProbe + b2_polygonRadius, kPointProbe + b2_polygonRadius);
  box.upperBound = point + b2Vec2(kPointProbe + b2_polygonRadius, kPointProbe + b2_polygonRadius);
  FixtureCollector collector;
  world->QueryAABB(&collector, box);
  for (b2Fixture* fixture : collector.found) {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider || !Accepts(*collider, mask) || !FixtureContains(*fixture, point)) continue;
    // A collider made of several fixtures is listed once.
    if (std::find(hits.begin(), hits.end(), collider) == hits.end()) hits.push_back(collider);
  }
  SortTopMostFirst(hits);
  return hits;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 worldPoint, LayerMask mask) {
  std::vector<Collider2D*> hits = OverlapPointAll(worldPoint, mask);
  return hits.empty() ? nullptr : hits.front();
}

// Lists colliders around the origin first, top-most first at distance 0, then the others along the
// ray by distance, with one hit for each collider.
std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  std::vector<RaycastHit2D> result;
  Vec2 unit = direction.Normalized();
  // NaN is refused because std::clamp would pass it through. An infinite distance is fine and
  // becomes kLongestRay; a negative one becomes 0, which leaves only the colliders around the
  // origin.
  if (unit.SqrLength() == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y) || std::isnan(distance)) {
    return result;
  }
  float length = std::clamp(distance, 0.0f, kLongestRay);
  // Colliders around the origin are hit at once.
  std::vector<Collider2D*> inside = OverlapPointAll(origin, mask);
  for (Collider2D* collider : inside) result.push_back({collider, origin, -unit, 0, 0});
  if (length > 0) {
    RayCollector collector;
    // Relies on the OverlapPointAll call above having synced the transforms; the cast itself does
    // not.
    world->RayCast(&collector, ToMetres(origin), ToMetres(origin + unit * length));
    std::vector<RaycastHit2D> along;
    for (const auto& hit : collector.hits) {
      Collider2D* collider = ColliderOf(hit.fixture);
      if (!collider || !Accepts(*collider, mask)) continue;
      // It already has its hit at distance 0, and its other fixtures must not add a second one.
      if (std::find(inside.begin(), inside.end(), collider) != inside.end()) continue;
      // For a length of 500, a fraction of 0.4 and a correction of 0.01 m this is 200 - 1 = 199
      // units. The floor at 0 keeps a very near hit from landing behind the origin.
      float distance = std::max(0.0f, hit.fraction * length -
                                          PhysicsUnits::ToUnits(SkinCorrection(*hit.fixture, hit.normal, unit)));
      RaycastHit2D entry{collider, origin + unit * distance, {hit.normal.x, hit.normal.y}, distance, distance / length};
      auto same = std::find_if(along.begin(), along.end(), [&](const RaycastHit2D& h) { return h.collider == collider; });
      if (same == along.end()) {
        along.push_back(entry);
      } else if (entry.distance < same->distance) {
        *same = entry;
      }
    }
    // Sorted after the skin correction, which differs from hit to hit and can change which one is
    // nearer.
    std::stable_sort(along.begin(), along.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
      return a.distance < b.distance;
    });
    result.insert(result.end(), along.begin(), along.end());
  }
  return result;
}

// When colliders surround the origin this is the top-most of them; with no hit, a default
// RaycastHit2D.
RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace Engine
