#include "engine/vector_ui/vector_asset_loader.h"

#include <string_view>

#include "engine/platform/core/asset_catalog.h"

namespace Engine {

void RegisterVectorAssetLoader() {
  AssetCatalog::Instance().RegisterLoader<Vector::VectorDrawing>(
      {kVectorDrawingExtension},
      [](const std::string& assetPath, const std::filesystem::path&, const AssetCatalog::Bytes& bytes) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // A bad file still yields a drawing (an empty one, warned about by the parser), so that
        // a picture that fails to parse shows nothing instead of being asked for again and again.
        return std::make_shared<Vector::VectorDrawing>(Vector::VectorDrawing::FromSvg(text, assetPath));
      });
}

std::shared_ptr<const Vector::VectorDrawing> LoadVectorDrawing(const std::string& assetPath) {
  return AssetCatalog::Instance().Load<Vector::VectorDrawing>(assetPath);
}

}  // namespace Engine
