// ModelManager: the app-wide owner of AppModel. Loads the save file when first created and
// writes it whenever the app is paused or quits, and within about a second of a game's progress
// changing (checked at the end of a frame, written by a worker thread, so no frame waits for
// the disk). The last good save is kept as
// "<name>.bak" and loaded when the main file cannot be read; damaged and repaired files are kept
// beside it under stamped names. A data folder that cannot be used is never replaced by another
// place: the app plays on from memory and SaveProblem() says why nothing is saved.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "common/model/app_model.h"
#include "common/model/save_writer.h"
#include "common/utils/persistent_singleton.h"

namespace Common::Model {

enum class ModelNotification { Minigame = 0 };

class ModelManager : public Utils::PersistentSingleton<ModelManager> {
 public:
  static constexpr bool crypto = true;
  static constexpr const char* kScrambledName = "state.bin";
  static constexpr const char* kPlainName = "state.json";
  static constexpr const char* kBackupSuffix = ".bak";
  // "state.bin.bad-20260101-120000", "-2" and on when several fall in one second.
  static constexpr const char* kDamagedTag = ".bad-";
  static constexpr const char* kOriginalTag = ".orig-";
  static constexpr std::size_t kKeptCopies = 5;
  // A change of progress is written at most this often (seconds of real time).
  static constexpr float kSaveInterval = 1.0f;
  // While saving fails, the change checks try again this seldom.
  static constexpr float kRetryInterval = 30.0f;

  Common::Model::AppModel AppModel;

  // Empty when there is no usable data folder.
  std::string Filename() const;
  bool Load();
  bool Save();
  // A game found saved progress that did not fit and repaired it: the file as it is on disk is
  // kept beside it ("state.bin.orig-…"), once a run.
  void KeepOriginalOfRepairedSave();
  // Returns once the writes handed to the worker are on disk (and their outcome is taken).
  void WaitForWrites();
  // Why progress cannot be saved, with the OS reason; empty while saving works.
  const std::string& SaveProblem() const { return saveProblem; }

  void AddObserver(Domain::Observer::IObserver* observer, ModelNotification notification, const std::string& data);
  void RemoveObserver(Domain::Observer::IObserver* observer, ModelNotification notification, const std::string& data);

 protected:
  void OnCreate() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnReleaseResource() override;

 private:
  enum class ReadResult { Loaded, Missing, Damaged };
  ReadResult ReadSaveFile(const std::filesystem::path& file);
  void KeepOriginal(const std::filesystem::path& file);
  void SetSaveProblem(const std::string& problem);
  void PostSave(std::string text);
  void TakeWriteOutcome();

  // The text the save file holds, and the one last handed to the writer; progress that
  // serializes differently from the latter is due to be written.
  std::string savedText;
  std::string postedText;
  std::unique_ptr<SaveWriter> writer;
  // The main file is one this app read or wrote whole, so it may become the backup.
  bool mainFileGood = false;
  bool originalKept = false;
  double nextCheck = 0;
  std::string saveProblem;
};

}  // namespace Common::Model
