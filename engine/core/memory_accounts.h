// MemoryAccounts: what the big owners of memory hold, by kind (decoded textures, font files,
// audio), so that the console and the run report can say where the resident memory goes.
// Owners register under their own address and replace their entry when their size changes;
// an owner must untrack itself before it dies. Safe from any thread.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class MemoryAccounts {
 public:
  enum class Kind { Textures, Fonts, Audio };

  struct Entry {
    std::size_t bytes = 0;
    std::string label;
  };

  static void Track(Kind kind, const void* owner, std::size_t bytes, std::string label = {});
  static void Untrack(const void* owner);
  static std::size_t Bytes(Kind kind);
  static std::vector<Entry> Entries(Kind kind);
  // The resident set now (not the peak), in KiB; 0 where the system does not say.
  static long ResidentKiB();
};

}  // namespace Engine
