/*
 * Checks a link before a fetch: the scheme must be http or https in either case, and spaces or
 * control characters are refused.
 */
#include "engine/platform/services/web_client.h"

#include <cctype>

namespace Engine::Platform {

std::string CheckWebLink(const std::string& url) {
  auto colon = url.find("://");
  if (colon == std::string::npos) return "not a web link: " + url;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "unsupported scheme \"" + scheme + "\"";
  for (char c : url) {
    // The cast keeps bytes from 0x80 up from counting as negative, so they pass.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "invalid character in link";
  }
  return {};
}

}  // namespace Engine::Platform
