// SoftBody: a mass–spring grid over the node's rect (structural and shear springs, a pull back to
// the rest shape, damping) that wobbles under forces, for a sprite drawn as the deformed mesh.
// Stepped in FixedUpdate in the node's local space; a new rect or grid restarts from rest.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/curves/soft_body_mesh.h"

namespace Engine {

class SoftBody : public Component {
 public:
  static constexpr int kMinGrid = 2;
  static constexpr int kMaxGrid = 32;
  enum class ForceMode { Force, Impulse };

  // Particles across and up, each clamped to kMinGrid..kMaxGrid; 5 × 5 by default.
  void SetGrid(int columns, int rows);
  int Columns() const { return columns; }
  int Rows() const { return rows; }
  // Acceleration per unit of stretch, 1/s², for the springs and for the pull to the rest shape.
  float Stiffness() const { return stiffness; }
  void SetStiffness(float value);
  float ShapeStiffness() const { return shapeStiffness; }
  void SetShapeStiffness(float value);
  // Velocity lost per second.
  float Damping() const { return damping; }
  void SetDamping(float value);
  // Kilograms over the whole grid; forces divide by it.
  float Mass() const { return mass; }
  void SetMass(float kilograms);
  // A pinned particle stays at its rest place.
  void SetPinned(int column, int row, bool pinned);
  bool IsPinned(int column, int row) const;

  // World-space force (kg·units/s², for the next step) or impulse (kg·units/s): on the whole
  // grid, or shared by the particles around a world point.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void ResetShape();

  const SoftBodyMesh& Mesh() const;
  // Changes whenever the mesh's positions change; at rest it stays put.
  std::uint64_t MeshVersion() const;
  bool IsAtRest() const { return sleeping; }

 protected:
  void FixedUpdate() override;

 private:
  struct Spring {
    int a, b;
    float rest;
  };
  struct State {
    std::vector<Vec2> rest;
    std::vector<Vec2> velocity;
    std::vector<Vec2> force;    // local space, until the next step
    std::vector<Vec2> impulse;
    std::vector<Spring> springs;
    Rect rect;
    int builtColumns = 0;
    int builtRows = 0;
    bool built = false;
  };

  void EnsureBuilt() const;
  void Build() const;
  void Step(float seconds);
  void Spread(Vec2 localForce, Vec2 localPoint, std::vector<Vec2>& into);
  int Index(int column, int row) const { return row * columns + column; }

  int columns = 5;
  int rows = 5;
  float stiffness = 600;
  float shapeStiffness = 150;
  float damping = 6;
  float mass = 1;
  std::vector<std::pair<int, int>> pinned;
  bool sleeping = true;
  mutable State state;
  mutable SoftBodyMesh mesh;
  mutable std::uint64_t meshVersion = 0;
};

}  // namespace Engine
