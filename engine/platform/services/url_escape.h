// URL form escaping (application/x-www-form-urlencoded): letters, digits and "*-._" stay, a space
// becomes "+", every other byte becomes an upper-case percent escape of its UTF-8 byte. Input is
// treated as bytes, so malformed UTF-8 is escaped too, never dropped.
#pragma once
#include <string>
#include <string_view>

namespace Engine::Platform {

std::string EscapeUrlForm(std::string_view text);

// Like EscapeUrlForm but a space becomes "%20", for places that do not decode "+" (mail links).
std::string EscapeUrlComponent(std::string_view text);

}  // namespace Engine::Platform
