/*
 * Finds asset files under a root folder, turns them into shared objects through loaders registered
 * per type, and builds node trees from registered templates. A load goes from the weak cache to
 * bytes read ahead by Prepare, then to the disk. Strong references belong to the current scene:
 * BeginSceneSwitch sets the old ones aside, the new scene loads, and EndSceneSwitch releases what
 * was not asked for again. The prepared bytes have their own mutex; the other maps have no lock
 * here.
 */
#include "engine/platform/core/asset_catalog.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/data_folder.h"

namespace Engine {
namespace {
const std::vector<std::string> kTextExtensions = {".json", ".txt", ".bytes"};
// The packaged pictures are WebP; PNG and JPEG stay readable for assets from elsewhere.
const std::vector<std::string> kPictureExtensions = {".webp", ".png", ".jpg"};
// Prepare takes the first match in this order, so a picture comes before a text file of the same
// name.
const std::vector<std::string> kAllExtensions = {".webp", ".png", ".jpg", ".opus", ".ogg", ".wav", ".json",
                                                 ".txt",  ".svg", ".ttf", ".otf",  ".ttc", ".bytes"};

bool IsRegularFile(const std::filesystem::path& p) {
  // With an error code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

bool ReadBytes(const std::filesystem::path& file, AssetCatalog::Bytes& out) {
  std::string text;
  if (!ReadWholeFile(file, text)) return false;
  out.assign(text.begin(), text.end());
  return true;
}

// Asset paths come from code tables and saved progress; ".." must not reach outside the folder.
bool IsSafeAssetPath(const std::string& path) {
  // A leading slash would replace the root when the paths are joined, and a backslash is a
  // separator on Windows.
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  // Compares whole parts: "a/../b" is refused, while "a..b/c" passes.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}
}  // namespace

AssetCatalog& AssetCatalog::Instance() {
  static AssetCatalog catalog;
  return catalog;
}

AssetCatalog::AssetCatalog() {
  // An empty variable counts as unset. After it come the program's own folder and, last, a path
  // relative to the working directory.
  if (const char* env = std::getenv("PEBBLIX_ASSETS"); env && *env) {
    root = env;
  } else if (char* base = SDL_GetBasePath()) {
    root = std::filesystem::path(base) / "assets";
#ifdef PEBBLIX_ASSETS_RELATIVE
    // Installed: the program in bin/, its assets under share/.
    std::error_code error;
    // Tried only when no assets folder sits beside the program. If neither exists, the root stays
    // at the first choice.
    if (!std::filesystem::is_directory(root, error)) {
      std::filesystem::path installed = (std::filesystem::path(base) / PEBBLIX_ASSETS_RELATIVE).lexically_normal();
      if (std::filesystem::is_directory(installed, error)) root = installed;
    }
#endif
    // SDL allocated the string, so SDL has to free it; root already holds its own copy.
    SDL_free(base);
  } else {
    root = "assets";
  }
}

void AssetCatalog::SetRoot(const std::filesystem::path& newRoot) {
  root = newRoot;
  // Cached assets and prepared bytes came from the old folder.
  ClearCache();
}

std::optional<std::filesystem::path> AssetCatalog::Resolve(const std::string& assetPath,
                                                           const std::vector<std::string>& extensions) const {
  if (!IsSafeAssetPath(assetPath)) return std::nullopt;
  std::filesystem::path base = root / assetPath;
  for (const std::string& ext : extensions) {
    std::filesystem::path candidate = base;
    // Appends rather than replaces, so "theme.v2" becomes "theme.v2.ogg" and keeps its dot.
    candidate += ext;
    if (IsRegularFile(candidate)) return candidate;
  }
  // Comes last, so a path that already names its extension, such as "hero.png", still resolves.
  if (IsRegularFile(base)) return base;
  return std::nullopt;
}

bool AssetCatalog::Exists(const std::string& assetPath, const std::vector<std::string>& extensions) const {
  return Resolve(assetPath, extensions).has_value();
}

const std::vector<std::string>& AssetCatalog::PictureExtensions() { return kPictureExtensions; }

const std::vector<std::string>& AssetCatalog::AllExtensions() { return kAllExtensions; }

void AssetCatalog::WarnMissing(const std::string& assetPath) {
  // The insert succeeds only the first time, so a path asked for repeatedly warns once until
  // ClearCache.
  if (warned.insert(assetPath).second) Log::Warning("AssetCatalog: missing asset '" + assetPath + "'");
}

bool AssetCatalog::TakePrepared(const std::filesystem::path& file, Bytes& out) {
  std::lock_guard lock(preparedMutex);
  auto it = prepared.find(file);
  if (it == prepared.end()) return false;
  // The bytes are moved out and the entry erased, so they serve one load; the next one reads the
  // disk.
  out = std::move(it->second);
  prepared.erase(it);
  return true;
}

std::optional<std::string> AssetCatalog::LoadText(const std::string& assetPath) {
  auto file = Resolve(assetPath, kTextExtensions);
  std::string text;
  Bytes bytes;
  // Text is not cached: each call takes prepared bytes or reads the file again.
  if (file && TakePrepared(*file, bytes)) return std::string(bytes.begin(), bytes.end());
  if (!file || !ReadWholeFile(*file, text)) {
    WarnMissing(assetPath);
    return std::nullopt;
  }
  return text;
}

// Returns the asset as an untyped pointer, so `type` must match what the caller casts to. Null
// means no loader, no file or unreadable content.
std::shared_ptr<void> AssetCatalog::LoadErased(std::type_index type, const std::string& assetPath) {
  auto kindIt = kinds.find(type);
  if (kindIt == kinds.end()) {
    Log::Warning("AssetCatalog: no loader for the kind of '" + assetPath + "'");
    return nullptr;
  }
  Kind& kind = kindIt->second;
  if (auto cached = kind.cache.find(assetPath); cached != kind.cache.end()) {
    // The entry is weak, so it may have expired, and then the asset is loaded afresh. One still
    // alive, even if only in the leaving set, is held again for the current scene and survives the
    // switch without a reload.
    if (std::shared_ptr<void> alive = cached->second.lock()) {
      kind.held.emplace(assetPath, alive);
      return alive;
    }
  }
  auto file = Resolve(assetPath, kind.extensions);
  if (!file) {
    WarnMissing(assetPath);
    return nullptr;
  }
  Bytes bytes;
  // The disk is read only when no prepared bytes were waiting.
  if (!TakePrepared(*file, bytes) && !ReadBytes(*file, bytes)) {
    WarnMissing(assetPath);
    return nullptr;
  }
  std::shared_ptr<void> asset = kind.load(assetPath, *file, bytes);
  if (!asset) {
    // The failure is not cached, so a later call tries again, but quietly.
    if (warned.insert(assetPath).second) Log::Warning("AssetCatalog: unreadable asset '" + assetPath + "'");
    return nullptr;
  }
  kind.cache[assetPath] = asset;
  kind.held[assetPath] = asset;
  return asset;
}

void AssetCatalog::Prepare(const std::string& assetPath) {
  auto file = Resolve(assetPath, kAllExtensions);
  // Silent on failure; the later load gives the warning.
  if (!file) return;
  Bytes bytes;
  if (!ReadBytes(*file, bytes)) return;
  // Locked only after the read, so a slow disk does not block a load that wants other prepared
  // bytes.
  std::lock_guard lock(preparedMutex);
  prepared[*file] = std::move(bytes);
}

void AssetCatalog::RegisterTemplate(const std::string& assetPath, TemplateBuilder builder) {
  // Registering a path again replaces its builder.
  templates[assetPath] = std::move(builder);
}

bool AssetCatalog::HasTemplate(const std::string& assetPath) const { return templates.count(assetPath) > 0; }

Node* AssetCatalog::InstantiateTemplate(const std::string& assetPath, Node* parent) {
  auto it = templates.find(assetPath);
  if (it == templates.end()) {
    WarnMissing(assetPath);
    return nullptr;
  }
  Runtime* runtime = Runtime::Current();
  // The deferral spans both creation and builder, so the tree is complete when it ends. Each begin
  // needs its matching end.
  if (runtime) runtime->BeginDeferredHooks();
  std::size_t slash = assetPath.rfind('/');
  // The node is named after the last part: "ui/play" gives "play".
  Node* root = Node::Create(slash == std::string::npos ? assetPath : assetPath.substr(slash + 1), parent);
  it->second(*root);
  if (runtime) runtime->EndDeferredHooks();
  return root;
}

void AssetCatalog::BeginSceneSwitch() {
  for (auto& [type, kind] : kinds) {
    // Moves the references instead of dropping them, so assets shared by both scenes stay alive
    // while the new one loads.
    kind.leaving.merge(kind.held);
    kind.held.clear();
  }
}

void AssetCatalog::EndSceneSwitch() {
  for (auto& [type, kind] : kinds) {
    // Must come before the sweep: until these references go, the weak entries have not expired.
    kind.leaving.clear();
    std::erase_if(kind.cache, [](const auto& entry) { return entry.second.expired(); });
  }
  // Files prepared for this scene that its build did not take would otherwise stay until exit.
  std::lock_guard lock(preparedMutex);
  prepared.clear();
}

void AssetCatalog::ClearCache() {
  for (auto& [type, kind] : kinds) {
    // Assets still in use elsewhere live on, but the next load makes a new object. Loaders and
    // templates stay registered.
    kind.cache.clear();
    kind.held.clear();
    kind.leaving.clear();
  }
  warned.clear();
  std::lock_guard lock(preparedMutex);
  prepared.clear();
}

}  // namespace Engine
