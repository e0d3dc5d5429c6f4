// Teaches the AssetCatalog vector drawings: "Textures/svg/objects/cat" loads "….svg" as a
// Vector::VectorDrawing, cached and shared — copy it before restyling (VectorImage does). A
// malformed file loads as an empty drawing with one warning; a missing one is nullptr and the
// catalog's warning. Call RegisterVectorAssetLoader once at start-up.
#pragma once
#include <memory>
#include <string>

#include "engine/vector/vector_drawing.h"

namespace Engine {

inline constexpr const char* kVectorDrawingExtension = ".svg";

void RegisterVectorAssetLoader();
// The shared drawing of an asset; nullptr when missing (or the loader was never registered).
std::shared_ptr<const Vector::VectorDrawing> LoadVectorDrawing(const std::string& assetPath);

}  // namespace Engine
