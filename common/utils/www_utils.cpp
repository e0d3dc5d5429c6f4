/*
 * Fetches the country code of the device over the web and converts between Unix seconds and
 * DateTime. InitializeCountryCode starts the GetCountryCode routine, which waits for the response,
 * has ParseCountryCode check the body and stores the lower-case code in CountryCode.
 * isGetCountryCodeWork is true for the length of a request and keeps a second one from starting.
 */
#include "common/utils/www_utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/utils/build_settings.h"
#include "engine/core/log.h"
#include "engine/platform/services/device_services.h"
#include "engine/platform/services/web_client.h"

namespace Common::Utils {

void WWWUtils::InitializeCountryCode(std::function<void()> callback) {
  // A call during a running request is dropped together with its callback.
  if (isGetCountryCodeWork) return;
  StartRoutine(GetCountryCode(std::move(callback)));
}

std::optional<WWWUtils::CountryCodeData> WWWUtils::ParseCountryCode(const std::string& body, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the answer is not a JSON object";
    return std::nullopt;
  }
  CountryCodeData data;
  auto text = [&](const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  text("ip", data.ip);
  text("country", data.country);
  text("coutry_name", data.coutry_name);
  // A code is two or three letters; anything else from the network is not stored.
  bool letters = !data.country.empty() && data.country.size() <= 3 &&
                 std::all_of(data.country.begin(), data.country.end(), [](unsigned char c) { return std::isalpha(c); });
  if (!letters) {
    error = "the answer has no country code";
    return std::nullopt;
  }
  return data;
}

Engine::Routine WWWUtils::GetCountryCode(std::function<void()> callback) {
  isGetCountryCodeWork = true;
  auto* services = Engine::Platform::DeviceServices::Current();
  if (!services || !services->web) {
    isGetCountryCodeWork = false;
    co_return;
  }
  auto response = std::make_shared<std::optional<Engine::Platform::WebResponse>>();
  services->web->Get(BuildSettings::kCountryCodeEndpoint,
                     [response](const Engine::Platform::WebResponse& r) { *response = r; });
  co_await Engine::WaitUntil{[&response] { return response->has_value(); }};
  const Engine::Platform::WebResponse& r = **response;
  if (r.Ok()) {
    std::string error;
    if (auto data = ParseCountryCode(r.body, error)) {
      std::string code = data->country;
      // Turns "US" into "us"; the unsigned char parameter matters because tolower is undefined for
      // most negative values.
      std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
      CountryCode = code;
      // Runs only on success, while isGetCountryCodeWork is still true.
      if (callback) callback();
    } else {
      Engine::Log::Warning("WWWUtils::GetCountryCode " + error);
    }
  } else {
    Engine::Log::Warning("WWWUtils::GetCountryCode Error " + r.error);
  }
  isGetCountryCodeWork = false;
}

std::int64_t WWWUtils::ConvertToTimestamp(DateTime time) {
  // The cast truncates toward zero: 1999 ms gives 1 and -1500 ms gives -1.
  return std::chrono::duration_cast<std::chrono::seconds>(time - Epoch).count();
}

WWWUtils::DateTime WWWUtils::UnixTimeStampToDateTime(double seconds) {
  // Rounding NaN or infinity to an integer has no meaningful result, so these map to Epoch.
  if (!std::isfinite(seconds)) return Epoch;
  // Rounds to the nearest millisecond: 1.2346 s becomes 1235 ms.
  return Epoch + std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

}  // namespace Common::Utils
