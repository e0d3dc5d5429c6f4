/*
 * Simulates a grid of point masses joined by springs and keeps the result as a drawable mesh.
 * Setters and force calls only change settings or fill per-particle buffers. FixedUpdate first
 * makes sure that the grid matches the node's rect, then Step turns the buffers, springs, shape
 * pull and damping into motion and clears the buffers. The mesh positions are the live simulation
 * positions, so drawing needs no copy. Mesh and MeshVersion may build the grid on demand, which is
 * why the state is mutable. Forces wake a sleeping body, and Step puts it back to sleep once all
 * is calm.
 */
#include "engine/curves/soft_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

namespace Engine {

namespace {
// Caps the cost of one step. Beyond it the phase limit below no longer holds, and the finite check
// at the end of Step is the fallback.
constexpr int kMaxSubsteps = 32;
// Semi-implicit Euler stays stable while each substep is well inside one oscillation.
constexpr float kStablePhasePerSubstep = 0.5f;
constexpr float kNeighbourBound = 8;  // springs per particle, an upper bound for the stiffest mode
constexpr float kRestSpeed = 0.01f;       // units per second
constexpr float kRestDistance = 0.01f;    // units from the rest place
}  // namespace

// The minimum of 2 keeps the divisions by columns - 1 and rows - 1 in Build valid. Pins outside
// the new grid must go, because Step indexes by them unchecked.
void SoftBody::SetGrid(int newColumns, int newRows) {
  columns = std::clamp(newColumns, kMinGrid, kMaxGrid);
  rows = std::clamp(newRows, kMinGrid, kMaxGrid);
  std::erase_if(pinned, [&](const auto& p) { return p.first >= columns || p.second >= rows; });
  state.built = false;
}

// In these three setters NaN, infinity and negative values become 0.
void SoftBody::SetStiffness(float value) { stiffness = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }
void SoftBody::SetShapeStiffness(float value) { shapeStiffness = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }
void SoftBody::SetDamping(float value) { damping = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

void SoftBody::SetMass(float kilograms) {
  // The negated comparison also catches NaN. The old mass stays, so Step can divide by it.
  if (!(kilograms > 0) || !std::isfinite(kilograms)) {
    Log::Warning("SoftBody: mass must be positive");
    return;
  }
  mass = kilograms;
}

void SoftBody::SetPinned(int column, int row, bool pin) {
  if (column < 0 || column >= columns || row < 0 || row >= rows) return;
  // Erasing first keeps each pin in the list at most once.
  std::erase(pinned, std::make_pair(column, row));
  if (pin) pinned.emplace_back(column, row);
  sleeping = false;
}

bool SoftBody::IsPinned(int column, int row) const {
  return std::find(pinned.begin(), pinned.end(), std::make_pair(column, row)) != pinned.end();
}

void SoftBody::ResetShape() {
  state.built = false;
  EnsureBuilt();
}

// Rebuilds when the rect or grid size differs from the last build, dropping deformation, velocity
// and waiting forces. Without a node a 100 by 100 rect stands in.
void SoftBody::EnsureBuilt() const {
  Rect rect = GetNode() ? GetNode()->Transform().GetRect() : Rect{0, 0, 100, 100};
  if (state.built && state.rect == rect && state.builtColumns == columns && state.builtRows == rows) return;
  state.rect = rect;
  Build();
}

void SoftBody::Build() const {
  int count = columns * rows;
  const Rect& r = state.rect;
  state.rest.assign(count, {});
  mesh.positions.assign(count, {});
  mesh.uvs.assign(count, {});
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      Vec2 uv{static_cast<float>(column) / (columns - 1), static_cast<float>(row) / (rows - 1)};
      int i = Index(column, row);
      mesh.uvs[i] = uv;
      state.rest[i] = {r.x + uv.x * r.width, r.y + uv.y * r.height};
      mesh.positions[i] = state.rest[i];
    }
  }
  state.velocity.assign(count, {});
  state.force.assign(count, {});
  state.impulse.assign(count, {});
  state.springs.clear();
  auto link = [&](int a, int b) {
    state.springs.push_back({a, b, Vec2::Distance(state.rest[a], state.rest[b])});
  };
  mesh.indices.clear();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int i = Index(column, row);
      // Each particle links only rightwards, upwards and across its own cell, so no spring is made
      // twice. A 2 by 2 grid gets 4 edges, 2 diagonals and 6 indices.
      if (column + 1 < columns) link(i, Index(column + 1, row));
      if (row + 1 < rows) link(i, Index(column, row + 1));
      if (column + 1 < columns && row + 1 < rows) {
        int right = Index(column + 1, row), up = Index(column, row + 1), diagonal = Index(column + 1, row + 1);
        link(i, diagonal);
        link(right, up);
        for (int v : {i, right, diagonal, i, diagonal, up}) mesh.indices.push_back(static_cast<std::uint32_t>(v));
      }
    }
  }
  mesh.columns = columns;
  mesh.rows = rows;
  state.builtColumns = columns;
  state.builtRows = rows;
  state.built = true;
  ++meshVersion;
}

const SoftBodyMesh& SoftBody::Mesh() const {
  EnsureBuilt();
  return mesh;
}

std::uint64_t SoftBody::MeshVersion() const {
  EnsureBuilt();
  return meshVersion;
}

void SoftBody::Spread(Vec2 localForce, Vec2 localPoint, std::vector<Vec2>& into) {
  const Rect& r = state.rect;
  float u = r.width > 0 ? Mathf::Clamp01((localPoint.x - r.x) / r.width) : 0.5f;
  float v = r.height > 0 ? Mathf::Clamp01((localPoint.y - r.y) / r.height) : 0.5f;
  float gx = u * (columns - 1), gy = v * (rows - 1);
  // The cell is capped so that a point on the far edge still has a neighbour: with 5 columns and u
  // = 1, gx is 4, c0 is 3 and fx is 1, giving the last column the full share.
  int c0 = std::min(static_cast<int>(gx), columns - 2), r0 = std::min(static_cast<int>(gy), rows - 2);
  float fx = gx - c0, fy = gy - r0;
  // Bilinear shares: the four corners of the cell under the point carry the whole force.
  into[Index(c0, r0)] += localForce * ((1 - fx) * (1 - fy));
  into[Index(c0 + 1, r0)] += localForce * (fx * (1 - fy));
  into[Index(c0, r0 + 1)] += localForce * ((1 - fx) * fy);
  into[Index(c0 + 1, r0 + 1)] += localForce * (fx * fy);
}

void SoftBody::AddForce(Vec2 force, ForceMode mode) {
  if (!GetNode() || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
  EnsureBuilt();
  // Step divides by mass / count, so this equal share accelerates every free particle by force /
  // mass.
  Vec2 local = Transform().InverseTransformVector(force) / static_cast<float>(state.rest.size());
  std::vector<Vec2>& into = mode == ForceMode::Force ? state.force : state.impulse;
  for (Vec2& f : into) f += local;
  sleeping = false;
}

void SoftBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (!GetNode() || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
  EnsureBuilt();
  Spread(Transform().InverseTransformVector(force), Transform().InverseTransformPoint(worldPoint),
         mode == ForceMode::Force ? state.force : state.impulse);
  sleeping = false;
}

void SoftBody::FixedUpdate() {
  // Runs even while asleep, so a changed rect still rebuilds the mesh.
  EnsureBuilt();
  if (sleeping) return;
  Step(Time::FixedDeltaTime());
}

void SoftBody::Step(float seconds) {
  if (!(seconds > 0)) return;
  std::size_t count = state.rest.size();
  float particleMass = mass / static_cast<float>(count);
  std::vector<bool> fixed(count, false);
  for (const auto& [column, row] : pinned) fixed[Index(column, row)] = true;

  // Estimates the fastest oscillation to size the substeps. With stiffness 600 and shape stiffness
  // 150 it is about 70 per second, so a 0.02 s step gives 1.41 / 0.5, rounded up to 3 substeps.
  float fastest = std::sqrt(kNeighbourBound * stiffness + shapeStiffness);
  int substeps = static_cast<int>(std::ceil(seconds * std::max(fastest, damping) / kStablePhasePerSubstep));
  substeps = std::clamp(substeps, 1, kMaxSubsteps);
  float h = seconds / static_cast<float>(substeps);

  std::vector<Vec2>& x = mesh.positions;
  std::vector<Vec2>& v = state.velocity;
  // An impulse changes velocity once, whereas a force acts in every substep.
  for (std::size_t i = 0; i < count; ++i) v[i] += state.impulse[i] / particleMass;
  std::vector<Vec2> accel(count);
  for (int s = 0; s < substeps; ++s) {
    for (std::size_t i = 0; i < count; ++i) {
      accel[i] = state.force[i] / particleMass + (state.rest[i] - x[i]) * shapeStiffness - v[i] * damping;
    }
    for (const Spring& spring : state.springs) {
      Vec2 d = x[spring.b] - x[spring.a];
      float length = d.Length();
      // Particles at the same place give no direction, and the division below would fail.
      if (length < 1e-6f) continue;
      Vec2 pull = d * (stiffness * (length - spring.rest) / length);
      accel[spring.a] += pull;
      accel[spring.b] -= pull;
    }
    // Nothing moves until all accelerations are summed, so every spring sees the same positions.
    // Velocity is updated before position, as the semi-implicit scheme requires.
    for (std::size_t i = 0; i < count; ++i) {
      if (fixed[i]) {
        x[i] = state.rest[i];
        v[i] = {};
        continue;
      }
      v[i] += accel[i] * h;
      x[i] += v[i] * h;
    }
  }
  std::fill(state.force.begin(), state.force.end(), Vec2{});
  std::fill(state.impulse.begin(), state.impulse.end(), Vec2{});

  bool calm = true;
  for (std::size_t i = 0; i < count; ++i) {
    // Build bumps the mesh version itself, so returning early still tells the drawer.
    if (!std::isfinite(x[i].x) || !std::isfinite(x[i].y)) {
      Log::Warning("SoftBody on '" + GetNode()->Path() + "': the grid blew up; back to its rest shape");
      Build();
      sleeping = true;
      return;
    }
    // Both tests are needed: a particle at the turning point of its swing is slow but displaced.
    calm = calm && v[i].SqrLength() < kRestSpeed * kRestSpeed &&
           (x[i] - state.rest[i]).SqrLength() < kRestDistance * kRestDistance;
  }
  if (calm) {
    x = state.rest;
    std::fill(v.begin(), v.end(), Vec2{});
    sleeping = true;
  }
  ++meshVersion;
}

}  // namespace Engine
