#include "engine/platform/services/url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

bool HasScheme(const std::string& url) {
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (url.empty() || !alpha(url[0])) return false;
  for (char c : url) {
    if (c == ':') return true;
    if (!alpha(c) && !digit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

}  // namespace

bool DesktopUrlOpener::Open(const std::string& url) {
  // Control characters have no place in a link and could confuse the handler's argument parsing.
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      Log::Warning("UrlOpener: refused a link with control characters");
      return false;
    }
  }
  // A scheme first also keeps a link such as "--help" from reading as an option of the handler.
  if (!HasScheme(url)) {
    Log::Warning("UrlOpener: not a link: " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("UrlOpener: could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine::Platform
