/*
 * Checks picture buffers and turns arbitrary text into a single file name.
 */
#include "engine/platform/services/photo_gallery.h"


namespace Engine::Platform {
namespace {

constexpr std::size_t kMaxNameBytes = 200;
constexpr int kMaxSide = 16384;

// Takes an unsigned char so that UTF-8 bytes from 0x80 up pass; as negative chars they would count
// as below 0x20.
bool Unsafe(unsigned char c) {
  switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return true;
    default:
      return c < 0x20 || c == 0x7F;
  }
}

}  // namespace

bool RgbaImage::Valid() const {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  // The side limit keeps this product at 16384 * 16384 * 4 = 1 GiB at most.
  return pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::string SafeFileName(const std::string& name, const std::string& fallback) {
  std::string out;
  for (char c : name) out += Unsafe(static_cast<unsigned char>(c)) ? '_' : c;
  if (out.size() > kMaxNameBytes) {
    // If a three-byte character fills bytes 199 to 201, `cut` steps back from 200 to 199 and drops
    // it whole.
    std::size_t cut = kMaxNameBytes;
    // Never cut inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  // Trimming follows the cut, which may expose a trailing space or dot.
  auto space = [](char c) { return c == ' ' || c == '.'; };
  while (!out.empty() && space(out.back())) out.pop_back();
  std::size_t lead = 0;
  while (lead < out.size() && out[lead] == ' ') ++lead;
  out.erase(0, lead);
  // A leading dot would hide the file; "." and ".." would leave the folder.
  for (std::size_t i = 0; i < out.size() && out[i] == '.'; ++i) out[i] = '_';
  return out.empty() ? fallback : out;
}

}  // namespace Engine::Platform
