/*
 * Advances through the bytes by however much each write takes and repeats a call interrupted by a
 * signal; empty input succeeds without writing.
 */
#include "engine/platform/core/file_write.h"

#include <unistd.h>

#include <cerrno>

namespace Engine {

bool WriteAllBytes(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace Engine
