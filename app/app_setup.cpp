#include "app/app_setup.h"

#include "app/run_report.h"
#include "app/scene_table.h"
#include "engine/core/log.h"
#include "engine/host/app_host.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/data_folder.h"

namespace Pebblix {

int RunApp(const CommandLine& cl) {
  if (!cl.dataDir.empty()) Engine::DataFolder::SetOverride(cl.dataDir);
  if (!cl.assetsDir.empty()) Engine::AssetCatalog::Instance().SetRoot(cl.assetsDir);
  if (!cl.lang.empty()) Engine::BuildInfo::SetLocaleOverride(cl.lang);
  if (!cl.script.empty()) Engine::Log::Warning("--script: not available yet");
  if (cl.monkey) Engine::Log::Warning("--monkey: not available yet");
  for (const std::string& command : cl.consoleCommands) {
    (void)command;
    Engine::Log::Warning("--console: not available yet");
  }

  Engine::AppHost::Options options;
  options.headless = cl.headless;
  options.width = cl.width;
  options.height = cl.height;
  options.fullscreen = cl.fullscreen;
  options.seconds = cl.seconds;
  options.seed = cl.seed;
  Engine::AppHost host(options);
  RegisterScenes();
  if (!cl.report.empty()) {
    std::string reportPath = cl.report;
    host.AddShutdownStep([reportPath](Engine::AppHost& h) { WriteRunReport(reportPath, MakeRunReport(h)); });
  }
  std::string first = cl.scene.empty() ? FirstScene() : cl.scene;
  return host.Run(first);
}

}  // namespace Pebblix
