/*
 * Feeds polylines to GLU and turns its callbacks into either mesh triangles or outline loops. Run
 * does the shared work: it sets up the tessellator, registers the callbacks and passes a
 * Tessellation as the polygon data through which they all report. Vertices travel through GLU as
 * indices into that structure's vertex list, which also receives the points made at crossings. The
 * two public functions differ in the boundaryOnly flag, set before Run, and in how they convert
 * the collected indices afterwards.
 */
#include "engine/vector/fill_tessellator.h"

#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Engine::Vector {
namespace {

// GLU hands vertex data back as opaque pointers; they carry index + 1, since a null pointer
// from the combine callback would read as "no vertex made".
void* ToData(std::size_t index) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(index + 1)); }
// Undoes ToData. A null pointer comes out as UINT32_MAX, which the index checks in both public
// functions reject.
std::uint32_t FromData(void* data) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data) - 1);
}

struct Tessellation {
  std::vector<Vec2> vertices;   // the input points, then the ones GLU makes at crossings
  // Indices of the primitive being received; OnBegin empties it and OnEnd files it away.
  std::vector<std::uint32_t> current;
  std::vector<std::uint32_t> triangles;
  std::vector<std::vector<std::uint32_t>> loops;
  bool boundaryOnly = false;
  // Once set it stays set, as GLU goes on calling back after an error; Run reads it at the end.
  bool failed = false;
};

Tessellation& Of(void* polygonData) { return *static_cast<Tessellation*>(polygonData); }

// GLU calls these through C frames: nothing may be thrown out of them.
void GLAPIENTRY OnBegin(GLenum, void* polygonData) { Of(polygonData).current.clear(); }

void GLAPIENTRY OnVertex(void* vertexData, void* polygonData) {
  Tessellation& t = Of(polygonData);
  try {
    t.current.push_back(FromData(vertexData));
  } catch (...) {
    t.failed = true;
  }
}

void GLAPIENTRY OnEnd(void* polygonData) {
  Tessellation& t = Of(polygonData);
  try {
    if (t.boundaryOnly) {
      t.loops.push_back(t.current);
    } else {
      // Keeps complete triples only: 8 indices would yield 6, so one primitive cannot shift the
      // grouping of the next.
      std::size_t whole = t.current.size() - t.current.size() % 3;
      t.triangles.insert(t.triangles.end(), t.current.begin(), t.current.begin() + static_cast<std::ptrdiff_t>(whole));
    }
  } catch (...) {
    t.failed = true;
  }
  t.current.clear();
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* polygonData) {
  Tessellation& t = Of(polygonData);
  try {
    // Appending keeps earlier indices valid. The list may reallocate here, which is harmless
    // because GLU points into the separate coords array in Run.
    t.vertices.push_back({static_cast<float>(coords[0]), static_cast<float>(coords[1])});
    *out = ToData(t.vertices.size() - 1);
  } catch (...) {
    t.failed = true;
    *out = nullptr;
  }
}

void GLAPIENTRY OnError(GLenum, void* polygonData) { Of(polygonData).failed = true; }

// Registering an edge-flag callback makes GLU emit plain triangles, never fans or strips.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

struct TessDeleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

template <typename F>
_GLUfuncptr Callback(F* f) {
  return reinterpret_cast<_GLUfuncptr>(f);
}

bool Run(const std::vector<Polyline>& contours, FillRule rule, Tessellation& t) {
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) return false;
  GLUtesselator* g = tess.get();
  gluTessProperty(g, GLU_TESS_WINDING_RULE, rule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
  gluTessProperty(g, GLU_TESS_BOUNDARY_ONLY, t.boundaryOnly ? GL_TRUE : GL_FALSE);
  // Fixes the plane to xy facing +z, so GLU does not derive a normal from the points, and the
  // output's orientation does not depend on the input's winding.
  gluTessNormal(g, 0, 0, 1);
  gluTessCallback(g, GLU_TESS_BEGIN_DATA, Callback(OnBegin));
  gluTessCallback(g, GLU_TESS_VERTEX_DATA, Callback(OnVertex));
  gluTessCallback(g, GLU_TESS_END_DATA, Callback(OnEnd));
  gluTessCallback(g, GLU_TESS_COMBINE_DATA, Callback(OnCombine));
  gluTessCallback(g, GLU_TESS_ERROR_DATA, Callback(OnError));
  if (!t.boundaryOnly) gluTessCallback(g, GLU_TESS_EDGE_FLAG_DATA, Callback(OnEdgeFlag));

  // GLU keeps pointers to the coordinates until the polygon ends, so they never move.
  std::vector<std::array<GLdouble, 3>> coords;
  // Counts skipped contours too, so it is an upper bound and coords never reallocates while GLU
  // holds pointers into it.
  std::size_t total = 0;
  for (const Polyline& c : contours) total += c.points.size();
  coords.reserve(total);
  t.vertices.reserve(total);
  gluTessBeginPolygon(g, &t);
  for (const Polyline& c : contours) {
    // Fewer than three points enclose no area.
    if (c.points.size() < 3) continue;
    gluTessBeginContour(g);
    for (Vec2 p : c.points) {
      coords.push_back({p.x, p.y, 0});
      t.vertices.push_back(p);
      gluTessVertex(g, coords.back().data(), ToData(t.vertices.size() - 1));
    }
    gluTessEndContour(g);
  }
  // Callbacks may run as late as this call, so the results are complete only after it and coords
  // must live until then.
  gluTessEndPolygon(g);
  return !t.failed;
}

}  // namespace

bool TessellateFill(const std::vector<Polyline>& contours, FillRule rule, Color color, TriangleMesh& mesh) {
  Tessellation t;
  if (!Run(contours, rule, t)) return false;
  // Only the vertices that triangles use go into the mesh.
  for (std::uint32_t i : t.triangles) {
    // All indices are checked before the first vertex is added, so a failure leaves the mesh
    // untouched.
    if (i >= t.vertices.size()) return false;
  }
  // Maps local indices to mesh indices, with UINT32_MAX meaning not added yet. For triangles 0, 2,
  // 5 and 2, 5, 6, vertices 2 and 5 are added once and shared.
  std::vector<std::uint32_t> remap(t.vertices.size(), UINT32_MAX);
  for (std::uint32_t& i : t.triangles) {
    if (remap[i] == UINT32_MAX) remap[i] = mesh.AddVertex(t.vertices[i], color);
    i = remap[i];
  }
  for (std::size_t i = 0; i + 2 < t.triangles.size(); i += 3) {
    mesh.AddTriangle(t.triangles[i], t.triangles[i + 1], t.triangles[i + 2]);
  }
  return true;
}

bool TraceFillOutline(const std::vector<Polyline>& contours, FillRule rule, std::vector<std::vector<Vec2>>& loops) {
  Tessellation t;
  t.boundaryOnly = true;
  if (!Run(contours, rule, t)) return false;
  for (const auto& loop : t.loops) {
    std::vector<Vec2> points;
    points.reserve(loop.size());
    for (std::uint32_t i : loop) {
      if (i >= t.vertices.size()) return false;
      // Indices are resolved to points here because the vertex list ends with this function.
      points.push_back(t.vertices[i]);
    }
    loops.push_back(std::move(points));
  }
  return true;
}

}  // namespace Engine::Vector
