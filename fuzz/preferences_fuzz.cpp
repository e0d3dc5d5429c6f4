// The preferences file on any bytes: reading never crashes, and what was read is saved and read
// again unchanged (the second save writes the same file as the first).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "fuzz/fuzz_check.h"

namespace {
// Set once at start-up, then shared by every input and the exit handler.
std::filesystem::path gFolder;

std::string ReadFile(const std::filesystem::path& file) {
  std::string text;
  Engine::ReadWholeFile(file, text);
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsoleEnabled(false);
  // On Linux /dev/shm is held in memory, which spares the disk the writes made for each input.
  std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  // The process id keeps fuzzers running in parallel out of each other's files.
  gFolder = base / ("pebblix-preferences-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(gFolder);
  Engine::DataFolder::SetOverride(gFolder);
  std::atexit([] {
    // The error code form does not throw on a file system error, which would end the process from
    // within an exit handler.
    std::error_code ec;
    std::filesystem::remove_all(gFolder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = gFolder / Engine::Preferences::kFileName;
  {
    // The inner block closes the stream, so all bytes are in the file before Reload reads it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::Preferences::Reload();
  Engine::Preferences::GetInt("LaunchCount");
  Engine::Preferences::GetFloat("MusicVolume");
  Engine::Preferences::GetString("Language");
  FUZZ_CHECK(Engine::Preferences::Save(), "preferences that were read cannot be saved");
  // The first save is the baseline, not the raw input, which may be laid out differently.
  std::string first = ReadFile(file);
  Engine::Preferences::Reload();
  FUZZ_CHECK(Engine::Preferences::Save(), "saved preferences cannot be saved again");
  FUZZ_CHECK(ReadFile(file) == first, "saved preferences change when read and saved again");
  std::error_code ec;
  // Removed so that nothing under this name carries over to the next input.
  std::filesystem::remove(file.string() + ".bad", ec);
  return 0;
}
