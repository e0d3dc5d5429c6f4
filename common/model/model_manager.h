// ModelManager: the app-wide owner of AppModel. Loads the save file when first created and
// writes it whenever the app is paused or quits (never at scene changes). An unreadable save
// file is kept beside it as "<name>.bad" before anything replaces it.
#pragma once
#include <memory>
#include <string>

#include "common/model/app_model.h"
#include "common/utils/persistent_singleton.h"

namespace Common::Model {

enum class ModelNotification { Minigame = 0 };

class ModelManager : public Utils::PersistentSingleton<ModelManager> {
 public:
  static constexpr bool crypto = true;
  static constexpr const char* kScrambledName = "state.bin";
  static constexpr const char* kPlainName = "state.json";

  Common::Model::AppModel AppModel;

  std::string Filename() const;
  bool Load();
  bool Save();

  void AddObserver(Domain::Observer::IObserver* observer, ModelNotification notification, const std::string& data);
  void RemoveObserver(Domain::Observer::IObserver* observer, ModelNotification notification, const std::string& data);

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace Common::Model
