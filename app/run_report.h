// RunReport: the --report JSON written at exit. Members are only ever added, never removed.
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

namespace Engine {
class AppHost;
}

namespace Pebblix {

nlohmann::json MakeRunReport(Engine::AppHost& host);
// False (with the system's reason logged) when the file cannot be written; nothing is left then.
bool WriteRunReport(const std::filesystem::path& file, const nlohmann::json& report);

}  // namespace Pebblix
