// WWWUtils: the device's country code from a web service, and Unix time stamp conversions.
// A failed request keeps the previous code.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/utils/persistent_singleton.h"
#include "engine/core/routine.h"

namespace Common::Utils {

class WWWUtils : public PersistentSingleton<WWWUtils> {
 public:
  using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
  static constexpr DateTime Epoch{};

  struct CountryCodeData {
    std::string ip;
    std::string country;
    std::string coutry_name;
  };

  std::string CountryCode;
  bool isGetCountryCodeWork = false;

  void InitializeCountryCode(std::function<void()> callback);
  // Nullopt with `error` set for a body that is not the service's JSON.
  static std::optional<CountryCodeData> ParseCountryCode(const std::string& body, std::string& error);
  static std::int64_t ConvertToTimestamp(DateTime time);
  static DateTime UnixTimeStampToDateTime(double seconds);

 private:
  Engine::Routine GetCountryCode(std::function<void()> callback);
};

}  // namespace Common::Utils
