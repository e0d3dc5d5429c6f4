// The SVG reader and the tessellation behind every vector drawing, on any text: no crash, no
// endless work, and every mesh index points at a vertex.
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/vector/vector_drawing.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::Vector::VectorDrawing drawing = Engine::Vector::VectorDrawing::FromSvg(text, "fuzz");
  for (const Engine::Vector::ShapeMesh& shape : drawing.Shapes()) {
    FUZZ_CHECK(shape.mesh.colors.size() == shape.mesh.positions.size(), "a vertex without its colour");
    FUZZ_CHECK(shape.mesh.indices.size() % 3 == 0, "a mesh with a partial triangle");
    for (std::uint32_t index : shape.mesh.indices) {
      FUZZ_CHECK(index < shape.mesh.positions.size(), "a mesh index points past its vertices");
    }
  }
  drawing.Bounds();
  return 0;
}
