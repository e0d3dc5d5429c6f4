// AssetCatalog: packaged assets by path without extension. Paths such as
// "Textures/games/x/cat-2@3x~iphone" contain ".", "@" and "~"; those are part of the name, never
// an extension. Each asset kind (text, texture, audio clip, font, vector drawing) has a loader
// registered by its module; node templates are builder functions registered under a path.
// A missing asset is an empty result and one warning, never a crash. Main thread, except
// Prepare, which a background scene load calls from its worker.
// Loaded assets are held for the scene that asked for them: a scene switch keeps what the next
// scene asks for while it is built and lets go of the rest (BeginSceneSwitch, EndSceneSwitch);
// whatever a node still holds stays alive and is found again.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class Node;

class AssetCatalog {
 public:
  using Bytes = std::vector<std::uint8_t>;
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& assetPath, const std::filesystem::path& file,
                                                  const Bytes& bytes)>;
  using TemplateBuilder = std::function<void(Node& root)>;

  static AssetCatalog& Instance();

  // The packaged asset folder. Defaults to $PEBBLIX_ASSETS, else "assets" beside the executable,
  // else the installed folder (share/pebblix/assets next to the program's bin/).
  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& Root() const { return root; }

  // The file of an asset: the path itself if it names a file, else the path plus the first of
  // `extensions` that exists.
  std::optional<std::filesystem::path> Resolve(const std::string& assetPath,
                                               const std::vector<std::string>& extensions) const;
  bool Exists(const std::string& assetPath, const std::vector<std::string>& extensions) const;

  // The one list of picture file kinds, for every loader and lookup of pictures.
  static const std::vector<std::string>& PictureExtensions();
  // Every file kind a packaged asset may have: to ask whether an asset is packaged at all.
  static const std::vector<std::string>& AllExtensions();

  // Text assets (.json, .txt); nullopt and a warning when missing.
  std::optional<std::string> LoadText(const std::string& assetPath);

  template <class T>
  void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader);
  // Loaded once and cached; nullptr (and a warning the first time) when missing or unreadable.
  template <class T>
  std::shared_ptr<T> Load(const std::string& assetPath);
  template <class T>
  std::vector<std::string> Extensions() const;

  // Reads the asset's file into memory ahead of Load; safe from a worker thread.
  void Prepare(const std::string& assetPath);

  void RegisterTemplate(const std::string& assetPath, TemplateBuilder builder);
  bool HasTemplate(const std::string& assetPath) const;
  // Builds the template under `parent` (a root when nullptr); nullptr and a warning when unknown.
  Node* InstantiateTemplate(const std::string& assetPath, Node* parent = nullptr);

  void ClearCache();

  // Around the build of the next scene: what it loads meanwhile is kept; at the end the previous
  // scene's assets and the unused prepared files are let go.
  void BeginSceneSwitch();
  void EndSceneSwitch();

 private:
  struct Kind {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::string&, const std::filesystem::path&, const Bytes&)> load;
    std::map<std::string, std::weak_ptr<void>> cache;
    std::map<std::string, std::shared_ptr<void>> held;      // by the current scene
    std::map<std::string, std::shared_ptr<void>> leaving;  // by the scene being replaced
  };

  AssetCatalog();
  std::shared_ptr<void> LoadErased(std::type_index type, const std::string& assetPath);
  void WarnMissing(const std::string& assetPath);
  bool TakePrepared(const std::filesystem::path& file, Bytes& out);

  std::filesystem::path root;
  std::map<std::type_index, Kind> kinds;
  std::map<std::string, TemplateBuilder> templates;
  std::set<std::string> warned;
  std::mutex preparedMutex;
  std::map<std::filesystem::path, Bytes> prepared;
};

template <class T>
void AssetCatalog::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
  Kind& kind = kinds[std::type_index(typeid(T))];
  kind.extensions = std::move(extensions);
  kind.load = [loader = std::move(loader)](const std::string& path, const std::filesystem::path& file,
                                           const Bytes& bytes) -> std::shared_ptr<void> {
    return loader(path, file, bytes);
  };
  kind.cache.clear();
  kind.held.clear();
  kind.leaving.clear();
}

template <class T>
std::shared_ptr<T> AssetCatalog::Load(const std::string& assetPath) {
  return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), assetPath));
}

template <class T>
std::vector<std::string> AssetCatalog::Extensions() const {
  auto it = kinds.find(std::type_index(typeid(T)));
  return it == kinds.end() ? std::vector<std::string>{} : it->second.extensions;
}

}  // namespace Engine
