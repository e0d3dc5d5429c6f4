/*
 * Splits the resident set into textures, fonts, audio and a remainder, and formats the result as
 * text. MeasureMemory reads the byte counters, DescribeMemory adds a breakdown of the texture
 * entries by size and label, and RegisterMemoryCommand offers that text on the shared console.
 * Texture sizes are summed in bytes and turned into KiB at the end, so rounding does not add up
 * within a size class.
 */
#include "engine/host/memory_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/memory_accounts.h"
#include "engine/platform/services/debug_console.h"

namespace Engine {
namespace {

constexpr const char* kCommand = "memory";
constexpr std::size_t kLargestShown = 8;
constexpr long kKiB = 1024;

struct SizeClass {
  const char* name;
  std::size_t atLeast;
};
// Texture sizes in bytes at 4 bytes a pixel: 1024² and up, 512², 256², smaller.
constexpr SizeClass kSizeClasses[] = {
    {">= 4 MiB", 4u << 20}, {"1-4 MiB", 1u << 20}, {"256 KiB-1 MiB", 256u << 10}, {"< 256 KiB", 0}};

// Rounds up, so one byte shows as 1 KiB and 1025 bytes as 2.
long KiB(std::size_t bytes) { return static_cast<long>((bytes + kKiB - 1) / kKiB); }

// Formats that take one number leave b unused, which printf allows.
std::string Line(const char* format, const char* name, long a, long b = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, name, a, b);
  return buffer;
}

}  // namespace

MemoryUsage MeasureMemory() {
  MemoryUsage usage;
  usage.texturesKiB = KiB(MemoryAccounts::Bytes(MemoryAccounts::Kind::Textures));
  usage.fontsKiB = KiB(MemoryAccounts::Bytes(MemoryAccounts::Kind::Fonts));
  usage.audioKiB = KiB(MemoryAccounts::Bytes(MemoryAccounts::Kind::Audio));
  long counted = usage.texturesKiB + usage.fontsKiB + usage.audioKiB;
  // Counted bytes need not all be resident, and each kind is rounded up, so the difference can
  // fall below zero.
  usage.restKiB = std::max(0L, MemoryAccounts::ResidentKiB() - counted);
  return usage;
}

std::string DescribeMemory() {
  MemoryUsage usage = MeasureMemory();
  std::vector<MemoryAccounts::Entry> textures = MemoryAccounts::Entries(MemoryAccounts::Kind::Textures);
  std::string text = Line("resident %s %ld KiB\n", "now", MemoryAccounts::ResidentKiB());
  text += Line("%-9s %7ld KiB in %ld\n", "textures", usage.texturesKiB, static_cast<long>(textures.size()));
  text += Line("%-9s %7ld KiB\n", "fonts", usage.fontsKiB);
  text += Line("%-9s %7ld KiB\n", "audio", usage.audioKiB);
  text += Line("%-9s %7ld KiB\n", "rest", usage.restKiB);
  text += "textures by size:\n";
  for (std::size_t i = 0; i < std::size(kSizeClasses); ++i) {
    // Each class ends where the larger one before it begins: exactly 4 MiB falls in the first, one
    // byte less in the second. The first has no larger neighbour, hence SIZE_MAX.
    std::size_t below = i == 0 ? SIZE_MAX : kSizeClasses[i - 1].atLeast;
    long count = 0;
    std::size_t bytes = 0;
    for (const MemoryAccounts::Entry& e : textures) {
      if (e.bytes >= kSizeClasses[i].atLeast && e.bytes < below) {
        ++count;
        bytes += e.bytes;
      }
    }
    text += Line("  %-14s %4ld, %7ld KiB\n", kSizeClasses[i].name, count, KiB(bytes));
  }
  // Largest first, on this function's own copy of the entries.
  std::sort(textures.begin(), textures.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
  text += "largest:\n";
  for (std::size_t i = 0; i < std::min(kLargestShown, textures.size()); ++i) {
    text += Line("  %s, %ld KiB\n", textures[i].label.c_str(), KiB(textures[i].bytes));
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void RegisterMemoryCommand() {
  Platform::DebugConsole& console = Platform::DebugConsole::Shared();
  // A repeated call leaves the command that is already there in place.
  if (console.Has(kCommand)) return;
  console.Register(kCommand, "Show where the memory goes: textures by size, fonts, audio, the rest",
                   [](const Platform::ConsoleCall&) { return DescribeMemory(); });
}

}  // namespace Engine
