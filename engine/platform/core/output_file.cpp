/*
 * Sends the bytes down one of two paths, chosen by what stat finds at the target. Devices and
 * pipes are written directly, while a regular or absent target goes through a temporary and a
 * rename. Unlike WriteFileAtomically it does not flush to disk, so the result is not guaranteed to
 * survive a power loss.
 */
#include "engine/platform/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/core/file_write.h"

namespace Engine {
namespace {

std::string Reason(const std::filesystem::path& file, const char* what, int code) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(code);
}

// 0, or the errno of the first failed write or of the close.
int WriteAndClose(int fd, const std::string& bytes) {
  int code = WriteAllBytes(fd, bytes) ? 0 : errno;
  // The descriptor is closed even after a failed write, whose error takes precedence.
  if (::close(fd) != 0 && code == 0) code = errno;
  return code;
}

}  // namespace

bool WriteOutputFile(const std::filesystem::path& target, const std::string& bytes, std::string& error) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    if (S_ISDIR(existing.st_mode)) {
      error = Reason(target, "cannot write", EISDIR);
      return false;
    }
    // Without O_CREAT, a target that vanished since stat gives an error instead of a new file.
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    int code = fd < 0 ? errno : WriteAndClose(fd, bytes);
    if (code != 0) error = Reason(target, "cannot write", code);
    return code == 0;
  }
  std::filesystem::path temp = target;
  temp += ".part-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason(target, "cannot create", errno);
    return false;
  }
  if (int code = WriteAndClose(fd, bytes); code != 0) {
    std::remove(temp.c_str());
    error = Reason(target, "cannot write", code);
    return false;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    // Kept before remove, which may change errno.
    int code = errno;
    std::remove(temp.c_str());
    error = Reason(target, "cannot replace", code);
    return false;
  }
  return true;
}

}  // namespace Engine
