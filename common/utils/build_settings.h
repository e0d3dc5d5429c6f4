// Build settings of the app's outside addresses, in one place. Changing an address is a rebuild.
#pragma once
#include <array>

namespace Common::Utils::BuildSettings {

// Reliable public pages the connectivity watcher fetches in turn.
constexpr std::array<const char*, 4> kProbeUrls = {
    "https://www.debian.org/",
    "https://www.wikipedia.org/",
    "https://www.kernel.org/",
    "https://www.gnu.org/",
};
// Answers with {"ip", "country", "coutry_name"}.
constexpr const char* kCountryCodeEndpoint = "https://api.country.is/";
constexpr const char* kFeedbackAddress = "hello@brindle.example";
constexpr const char* kStoreLinkPrefix = "market://details?id=";

}  // namespace Common::Utils::BuildSettings
