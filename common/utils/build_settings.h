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
// Where usage events are sent; empty keeps them on the device (analytics.jsonl) and the app then
// makes no network request at all.
constexpr const char* kAnalyticsEndpoint = "";

}  // namespace Common::Utils::BuildSettings
