/*
 * Finds the per-user folder and reads and replaces files without exposing half-written ones.
 * Path() picks the override or the cached SDL folder and creates it, leaving the reason for a
 * failure in lastError. WriteFileAtomically goes from temporary to flush, optional backup and
 * rename, in that order. RemoveStrayTemporaries parses the names WriterTemporary makes, so the two
 * must change together.
 */
#include "engine/platform/core/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <atomic>
#include <charconv>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/core/file_write.h"

namespace Engine {
namespace {
// Guards overridePath, defaultPath and lastError; the file functions below take no lock, since
// they touch none of these.
std::mutex folderMutex;
std::filesystem::path overridePath;
std::filesystem::path defaultPath;
std::string lastError;

constexpr std::string_view kTemporaryTag = ".tmp";
// Atomic so that two threads of one process, which share a pid, still get different temporary
// names.
std::atomic<unsigned> temporaryCounter{0};

std::filesystem::path WriterTemporary(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += std::string(kTemporaryTag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCounter);
  return temp;
}

// The writer's pid of "<file>.tmp-<pid>-<n>", 0 for the old single name, -1 for anything else.
long TemporaryWriter(const std::string& name, const std::string& prefix) {
  if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  std::string_view rest(name);
  rest.remove_prefix(prefix.size());
  if (rest.empty()) return 0;
  if (rest.front() != '-') return -1;
  rest.remove_prefix(1);
  long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  // With prefix "save.json.tmp", the name "save.json.tmp-412-3" leaves "412-3" here: 412 is read
  // and parsing stops at the second dash. "save.json.tmp-412" has no second dash and gives -1, so
  // the cleanup leaves it alone.
  if (ec != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '-') return -1;
  return pid;
}

// The target stays in place throughout (a second link, then a rename over the old backup), so
// a crash at any moment leaves the target whole.
void KeepAsBackup(const std::filesystem::path& target, const std::filesystem::path& backup) {
  std::filesystem::path link = WriterTemporary(backup);
  if (::link(target.c_str(), link.c_str()) == 0 && std::rename(link.c_str(), backup.c_str()) == 0) return;
  ::unlink(link.c_str());
  // Folders without hard links get a plain copy.
  std::error_code ec;
  // Failure here is only logged; the caller goes on to replace the target without a fresh backup.
  std::filesystem::copy_file(target, backup, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) Log::Warning("WriteFileAtomically: cannot keep " + target.string() + " as " + backup.string() + ": " + ec.message());
}
}  // namespace

std::filesystem::path DataFolder::Path() {
  std::lock_guard lock(folderMutex);
  std::filesystem::path folder = overridePath;
  if (folder.empty()) {
    // SDL is asked until it gives a folder once; a failure leaves defaultPath empty, so the next
    // call tries again.
    if (defaultPath.empty()) {
      char* pref = SDL_GetPrefPath(kCompany, kProduct);
      if (pref) {
        defaultPath = pref;
        SDL_free(pref);
      } else {
        lastError = std::string("no per-user folder: ") + SDL_GetError();
        Log::Warning("DataFolder: " + lastError);
      }
    }
    folder = defaultPath;
  }
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A plain file at this path must count as a failure too. The second test of ec keeps
  // is_directory's own error instead of overwriting it.
  if (!ec && !std::filesystem::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    std::string reason = "cannot create " + folder.string() + ": " + ec.message();
    // Path() is asked often; one warning per distinct reason is enough.
    if (reason != lastError) Log::Warning("DataFolder: " + reason);
    lastError = reason;
    return {};
  }
  // Clearing the reason also means that the same failure is logged again if it returns after a
  // success.
  lastError.clear();
  return folder;
}

std::string DataFolder::LastError() {
  std::lock_guard lock(folderMutex);
  return lastError;
}

std::string DataFolder::WriteProbe(const std::filesystem::path& folder) {
  std::filesystem::path probe = folder / ".write-probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + probe.string() + ": " + std::strerror(errno);
  // A full disk often accepts the open and fails the write or the flush.
  bool ok = WriteAllBytes(fd, std::string(512, '\0')) && ::fsync(fd) == 0;
  // The reason is built before close and unlink, because either may change errno.
  std::string reason = ok ? "" : "cannot write " + probe.string() + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return reason;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  overridePath = folder;
}

void DataFolder::ClearOverride() {
  std::lock_guard lock(folderMutex);
  overridePath.clear();
}

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes, std::string* error,
                         const std::filesystem::path& backup) {
  // Reads errno as it stands, so each caller must reach it before any other system call, or
  // restore errno first.
  auto fail = [&](const std::string& what, const std::filesystem::path& file) {
    std::string reason = what + " " + file.string() + ": " + std::strerror(errno);
    Log::Error("WriteFileAtomically: " + reason);
    if (error) *error = reason;
    return false;
  };
  if (target.empty()) {
    errno = ENOENT;
    return fail("cannot create", "(no file name)");
  }
  std::filesystem::path temp = WriterTemporary(target);
  // O_EXCL makes the open fail if the name is already taken, rather than writing into a file left
  // by someone else.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create", temp);
  bool ok = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
  // Saved because close may overwrite errno; a close error counts only when the write and flush
  // succeeded, so the first failure is the one reported.
  int writeErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    writeErrno = errno;
  }
  if (!ok) {
    errno = writeErrno;
    fail("cannot write", temp);
    std::remove(temp.c_str());
    return false;
  }
  // Done only once the new bytes are on disk, so a failed write leaves the old backup untouched. A
  // first save has no target to keep.
  if (!backup.empty() && ::access(target.c_str(), F_OK) == 0) KeepAsBackup(target, backup);
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    fail("cannot replace", target);
    std::remove(temp.c_str());
    return false;
  }
  // The rename itself is durable only once the folder entry is flushed.
  int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // The new file is already in place here, so a folder that cannot be opened or flushed does not
  // turn the save into a failure.
  return true;
}

std::vector<std::filesystem::path> RemoveStrayTemporaries(const std::filesystem::path& target) {
  std::vector<std::filesystem::path> removed;
  const std::string prefix = target.filename().string() + std::string(kTemporaryTag);
  std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    long pid = TemporaryWriter(it->path().filename().string(), prefix);
    if (pid < 0) continue;
    // Signal 0 sends nothing and only checks that the process exists. Only ESRCH proves it gone;
    // EPERM means it is alive under another user, so its file stays.
    bool writerGone = pid == 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    std::error_code removeError;
    if (writerGone && std::filesystem::remove(it->path(), removeError)) removed.push_back(it->path());
  }
  return removed;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // out is assigned only after a good read, so on false the caller's string is unchanged. An empty
  // file returns true with an empty string.
  if (in.bad()) return false;
  out = buffer.str();
  return true;
}

}  // namespace Engine
