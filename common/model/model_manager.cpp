/*
 * Keeps the progress in AppModel in step with one file on disk and its backup. OnCreate loads the
 * model or starts a new one. From then on LateUpdate serializes the model at intervals and, when
 * the text differs from postedText, hands it to the worker; a later frame takes the result and
 * updates savedText, mainFileGood and saveProblem. Save writes on the calling thread instead,
 * after waiting for the worker, so the two do not overlap. A backup path is passed along only
 * while mainFileGood is true, which keeps an unreadable main file from becoming the backup.
 */
#include "common/model/model_manager.h"

#include <ctime>

#include "common/model/save_copies.h"
#include "common/utils/io_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/core/data_folder.h"

namespace Common::Model {
namespace fs = std::filesystem;

std::string ModelManager::Filename() const {
  fs::path folder = Engine::DataFolder::Path();
  // A relative name would read and write some unrelated file in the working directory.
  if (folder.empty()) return {};
  return (folder / (crypto ? kScrambledName : kPlainName)).string();
}

void ModelManager::OnCreate() {
  std::string file = Filename();
  if (file.empty()) {
    SetSaveProblem(Engine::DataFolder::LastError());
  } else {
    // Left by a kill in the middle of a save; the save file itself is whole.
    for (const std::string& saved : {file, file + kBackupSuffix}) {
      for (const fs::path& stale : Engine::RemoveStrayTemporaries(saved))
        Engine::Log::Info("ModelManager: removed the unfinished " + stale.string());
    }
    SetSaveProblem(Engine::DataFolder::WriteProbe(fs::path(file).parent_path()));
  }
  if (!Load()) AppModel = Common::Model::AppModel();
  // Both texts start equal to the model, so the first check writes nothing unless progress has
  // changed since.
  savedText = postedText = AppModel.ToJson();
  nextCheck = Engine::Time::RealtimeSinceStartup() + kSaveInterval;
}

// Reads one file, main or backup, and replaces AppModel only after the text has parsed, so a
// failed read leaves the model as it was. An empty file counts as Damaged but gets no stamped
// copy, as there is nothing in it to keep.
ModelManager::ReadResult ModelManager::ReadSaveFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return ReadResult::Missing;
  std::optional<std::string> text = Utils::IOSystem::ReadStrings(file.string(), "");
  if (text && text->empty()) {
    Engine::Log::Warning("ModelManager.Load() " + file.string() + " is empty");
    return ReadResult::Damaged;
  }
  std::string error = "cannot read the file";
  bool repaired = false;
  std::optional<Common::Model::AppModel> loaded;
  if (text) loaded = Common::Model::AppModel::FromJson(*text, error, &repaired);
  // Copies of a damaged backup are named after the main file too, so both share one series and one
  // cap.
  const fs::path named = Filename();
  if (!loaded) {
    Engine::Log::Warning("ModelManager.Load() " + file.string() + ": " + error);
    fs::path copy = KeepStampedCopy(file, named, kDamagedTag, kKeptCopies, std::time(nullptr));
    if (!copy.empty()) Engine::Log::Warning("ModelManager.Load() the damaged file is kept as " + copy.string());
    return ReadResult::Damaged;
  }
  // Must come before the next save, which would replace the unrepaired text on disk.
  if (repaired) KeepOriginal(file);
  AppModel = std::move(*loaded);
  return ReadResult::Loaded;
}

void ModelManager::KeepOriginal(const fs::path& file) {
  if (originalKept) return;
  fs::path copy = KeepStampedCopy(file, Filename(), kOriginalTag, kKeptCopies, std::time(nullptr));
  if (copy.empty()) return;
  // Set only after a copy was made, so a failed attempt can be repeated later in the run.
  originalKept = true;
  Engine::Log::Warning("ModelManager: saved progress was repaired; the original file is kept as " + copy.string());
}

void ModelManager::KeepOriginalOfRepairedSave() {
  std::string file = Filename();
  std::error_code ec;
  if (!file.empty() && fs::exists(file, ec)) KeepOriginal(file);
}

bool ModelManager::Load() {
  std::string file = Filename();
  Engine::Log::Info("ModelManager.Load() " + file);
  mainFileGood = false;
  if (file.empty()) return false;
  ReadResult main = ReadSaveFile(file);
  if (main == ReadResult::Loaded) {
    mainFileGood = true;
    return true;
  }
  const fs::path backup = file + kBackupSuffix;
  std::error_code ec;
  if (!fs::exists(backup, ec)) return false;
  // mainFileGood stays false here: the next write then names no backup, and the good backup is not
  // overwritten by the unreadable main file.
  if (ReadSaveFile(backup) != ReadResult::Loaded) return false;
  Engine::Log::Warning("ModelManager.Load() " + file + (main == ReadResult::Missing ? " is missing" : " cannot be read") +
                       "; the progress of the backup " + backup.string() + " is used");
  return true;
}

void ModelManager::WaitForWrites() {
  if (!writer) return;
  writer->Wait();
  TakeWriteOutcome();
}

bool ModelManager::Save() {
  // A write under way finishes first, so this one is the newest on disk.
  WaitForWrites();
  std::string file = Filename();
  Engine::Log::Info("ModelManager.Save() " + file);
  if (file.empty()) {
    SetSaveProblem(Engine::DataFolder::LastError());
    Engine::Log::Warning("ModelManager.Save() progress cannot be saved: " + saveProblem);
    return false;
  }
  std::string text = AppModel.ToJson();
  if (text.empty()) return false;
  std::string error;
  // The file on disk is the last good save only if it was read or written whole.
  std::string backup = mainFileGood ? file + kBackupSuffix : std::string();
  if (!Utils::IOSystem::SaveStrings(file, "", text, true, crypto, &error, backup)) {
    SetSaveProblem(error);
    return false;
  }
  // Both texts move together, so the next check does not post what was just written.
  savedText = postedText = std::move(text);
  mainFileGood = true;
  SetSaveProblem("");
  return true;
}

void ModelManager::PostSave(std::string text) {
  std::string file = Filename();
  if (file.empty()) return SetSaveProblem(Engine::DataFolder::LastError());
  if (!writer) writer = std::make_unique<SaveWriter>();
  Utils::IOSystem::Bytes bytes = Utils::IOSystem::Encode(Utils::IOSystem::ToAscii(text), crypto);
  // Recorded when posted, not when written, so checks during a slow write do not post the same
  // text again. The copy is taken before text is moved into the request.
  postedText = text;
  writer->Post({file, std::string(bytes.begin(), bytes.end()), mainFileGood ? file + kBackupSuffix : std::string(),
                std::move(text)});
}

void ModelManager::TakeWriteOutcome() {
  std::optional<SaveWriter::Outcome> outcome = writer ? writer->Take() : std::nullopt;
  if (!outcome) return;
  if (outcome->ok) {
    savedText = std::move(outcome->text);
    mainFileGood = true;
    SetSaveProblem("");
  } else {
    SetSaveProblem(outcome->error);
    // Tried again at the next check.
    postedText = savedText;
  }
}

void ModelManager::SetSaveProblem(const std::string& problem) {
  // A problem that persists is logged once, not at each retry.
  if (problem == saveProblem) return;
  if (problem.empty()) {
    Engine::Log::Info("ModelManager: progress is saved again");
  } else {
    Engine::Log::Error("ModelManager: progress cannot be saved: " + problem);
  }
  saveProblem = problem;
}

void ModelManager::LateUpdate() {
  TakeWriteOutcome();
  const double now = Engine::Time::RealtimeSinceStartup();
  if (now < nextCheck) return;
  // The interval depends on the problem known at this moment. A change posted at 10 s sets the
  // next check to 11 s; if its failure is taken at 10.2 s, the check at 11 s posts again and sets
  // the next one to 41 s.
  nextCheck = now + (saveProblem.empty() ? kSaveInterval : kRetryInterval);
  // The frame that sees the change only serializes; the disk work is the writer's.
  std::string text = AppModel.ToJson();
  if (text != postedText && !text.empty()) PostSave(std::move(text));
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

// Destroying the writer blocks until its waiting request is written and its thread has ended.
void ModelManager::OnReleaseResource() { writer.reset(); }

}  // namespace Common::Model
