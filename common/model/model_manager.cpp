#include "common/model/model_manager.h"

#include <filesystem>

#include "common/utils/io_system.h"
#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"

namespace Common::Model {

std::string ModelManager::Filename() const {
  return (Engine::DataFolder::Path() / (crypto ? kScrambledName : kPlainName)).string();
}

void ModelManager::OnCreate() {
  if (!Load()) AppModel = Common::Model::AppModel();
}

bool ModelManager::Load() {
  std::string file = Filename();
  Engine::Log::Info("ModelManager.Load() " + file);
  std::optional<std::string> text = Utils::IOSystem::ReadStrings(file, "");
  if (!text || text->empty()) return false;
  std::string error;
  std::optional<Common::Model::AppModel> loaded = Common::Model::AppModel::FromJson(*text, error);
  if (!loaded) {
    Engine::Log::Warning("ModelManager.Load() " + error);
    // The next save would overwrite the only copy of the player's progress.
    std::error_code ec;
    std::filesystem::copy_file(file, file + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    return false;
  }
  AppModel = std::move(*loaded);
  return true;
}

bool ModelManager::Save() {
  std::string file = Filename();
  Engine::Log::Info("ModelManager.Save() " + file);
  std::string text = AppModel.ToJson();
  if (text.empty()) return false;
  return Utils::IOSystem::SaveStrings(file, "", text, true, crypto);
}

void ModelManager::AddObserver(Domain::Observer::IObserver* observer, ModelNotification notification,
                               const std::string& data) {
  if (notification != ModelNotification::Minigame) return;
  AppModel.GetMinigame(data)->AddObserver(observer);
}

void ModelManager::RemoveObserver(Domain::Observer::IObserver* observer, ModelNotification notification,
                                  const std::string& data) {
  if (notification != ModelNotification::Minigame) return;
  AppModel.GetMinigame(data)->RemoveObserver(observer);
}

void ModelManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void ModelManager::OnApplicationQuit() { Save(); }

}  // namespace Common::Model
