// WriteAllBytes: the whole of `bytes` to an open file descriptor, retrying short and interrupted
// writes; false with errno set (ENOSPC for a write that takes nothing) on failure.
#pragma once
#include <string>

namespace Engine {

bool WriteAllBytes(int fd, const std::string& bytes);

}  // namespace Engine
