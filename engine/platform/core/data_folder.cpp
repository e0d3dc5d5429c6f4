#include "engine/platform/core/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"

namespace Engine {
namespace {
std::mutex folderMutex;
std::filesystem::path overridePath;
std::filesystem::path defaultPath;

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

std::filesystem::path DataFolder::Path() {
  std::lock_guard lock(folderMutex);
  std::filesystem::path folder = overridePath;
  if (folder.empty()) {
    if (defaultPath.empty()) {
      char* pref = SDL_GetPrefPath(kCompany, kProduct);
      if (pref) {
        defaultPath = pref;
        SDL_free(pref);
      } else {
        Log::Warning(std::string("DataFolder: no per-user folder: ") + SDL_GetError());
      }
    }
    folder = defaultPath;
  }
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Warning("DataFolder: cannot create " + folder.string() + ": " + ec.message());
    return {};
  }
  return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  overridePath = folder;
}

void DataFolder::ClearOverride() {
  std::lock_guard lock(folderMutex);
  overridePath.clear();
}

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes) {
  std::filesystem::path temp = target;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("WriteFileAtomically: cannot create " + temp.string());
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error("WriteFileAtomically: cannot write " + temp.string());
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    Log::Error("WriteFileAtomically: cannot replace " + target.string());
    std::remove(temp.c_str());
    return false;
  }
  // The rename itself is durable only once the folder entry is flushed.
  int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  out = buffer.str();
  return true;
}

}  // namespace Engine
