// WriteOutputFile: writes a file the user asked for (a screenshot, a tree dump, a report) so that
// a failure is seen and leaves nothing behind: the bytes go to a temporary file beside the target,
// which is renamed over it only once every byte is written and the file is closed. A target that
// exists and is not a regular file (/dev/stdout, a pipe) is written in place.
#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// False with `error` naming the file and the system's reason ("No space left on device").
bool WriteOutputFile(const std::filesystem::path& target, const std::string& bytes, std::string& error);

}  // namespace Engine
