/*
 * Turns the parsed options into a running app and its exit code. RunApp seeds the shuffles and
 * applies the folder and language overrides before it builds the host, then installs the device
 * services, registers the scenes and prepares an optional script player and monkey before host.Run
 * takes over. The services object is a local of RunApp that is published through SetCurrent, so
 * both ways out clear that pointer again. Exit code 2 means that the requested scene or script was
 * refused before the run.
 */
#include "app/app_setup.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include "app/monkey.h"
#include "app/run_report.h"
#include "app/scene_table.h"
#include "common/utils/thread_safe_random.h"
#include "engine/console_ui/console_overlay.h"
#include "engine/console_ui/console_overlay_router.h"
#include "engine/core/log.h"
#include "engine/host/app_host.h"
#include "engine/host/memory_report.h"
#include "engine/host/script.h"
#include "engine/host/script_player.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/services/debug_console.h"
#include "engine/platform/services/device_services.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"
#include "engine/ui/tree_dump.h"
#include "scene/parental_gate/parental_gate_panel.h"
#include "scene/navigation/scene_controller.h"

namespace Pebblix {
namespace {

// Reads and parses the whole file before the first frame, so a bad script is refused at the start
// and not halfway through a run. ok is written only on failure, so the caller sets it to true
// beforehand.
std::unique_ptr<Engine::ScriptPlayer> LoadScript(Engine::AppHost& host, const std::string& file, bool& ok) {
  std::ifstream in(file);
  if (!in) {
    Engine::Log::Error("--script: cannot read " + file);
    ok = false;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto commands = Engine::ParseScript(text.str(), error);
  if (!commands) {
    Engine::Log::Error("--script " + file + ": " + error);
    ok = false;
    return nullptr;
  }
  Engine::ScriptInputHooks hooks;
  // Without an event system the pointer and back hooks stay empty, while the tree dump below is
  // set in either case.
  if (Engine::EventSystem* events = host.Events()) {
    hooks.pointerDown = [events](int id, Engine::Vec2 p) { events->InjectPointerDown(id, p); };
    hooks.pointerMove = [events](int id, Engine::Vec2 p) { events->InjectPointerMove(id, p); };
    hooks.pointerUp = [events](int id, Engine::Vec2 p) { events->InjectPointerUp(id, p); };
    hooks.backKey = [events] { events->InjectKey(Engine::Key::Back); };
  }
  hooks.treeDump = [&host] { return Engine::DumpTree(host.GetRuntime()).dump(2) + "\n"; };
  return std::make_unique<Engine::ScriptPlayer>(host, std::move(*commands), std::move(hooks));
}

// A random player must not reach outside the app: no mail client or browser, no native dialog
// that nobody would answer, no photos in the user's folder, no desktop notifications. Those
// services only record what they were asked; the network stays real, so offline paths are played.
void KeepInsideTheApp(Engine::Platform::DeviceServices& services) {
  // Only the parts moved out below outlive this function; the rest of the fakes is destroyed on
  // return.
  std::unique_ptr<Engine::Platform::DeviceServices> fakes = Engine::Platform::DeviceServices::Fakes();
  // The recorders go behind the real gate: the monkey must meet it like a child does.
  static_cast<Engine::Platform::GatedUrlOpener&>(*services.links).SetInner(std::make_unique<Engine::Platform::FakeUrlOpener>());
  // These casts are unchecked, so links and review must hold the gated wrappers when this is
  // called.
  static_cast<Engine::Platform::GatedStoreReview&>(*services.review)
      .SetInner(std::make_unique<Engine::Platform::FakeStoreReview>());
  services.dialogs = std::move(fakes->dialogs);
  services.notifications = std::move(fakes->notifications);
  services.gallery = std::move(fakes->gallery);
  services.vibrator = std::move(fakes->vibrator);
}

}  // namespace

void SeedShuffles(const CommandLine& cl) {
  // Folds 64 bits into the 32 that the shuffles take, so that the high half counts too:
  // 0x0000000100000002 becomes 3, while seeds below 2^32 pass unchanged.
  if (cl.seedGiven) Common::Utils::ThreadSafeRandom::Seed(static_cast<std::uint32_t>(cl.seed ^ (cl.seed >> 32)));
}

std::uint64_t RunSeed(const CommandLine& cl) {
  if (cl.seedGiven || cl.headless) return cl.seed;
  std::random_device device;
  auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Two draws fill the high and the low half. The clock is mixed in because the standard allows a
  // random_device that repeats the same sequence at every start.
  return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

int RunApp(const CommandLine& cl) {
  SeedShuffles(cl);
  // The overrides come before the host is constructed and before DataFolder::Path() is asked
  // below; an empty option leaves the default in place.
  if (!cl.dataDir.empty()) Engine::DataFolder::SetOverride(cl.dataDir);
  if (!cl.assetsDir.empty()) Engine::AssetCatalog::Instance().SetRoot(cl.assetsDir);
  if (!cl.lang.empty()) Engine::BuildInfo::SetLocaleOverride(cl.lang);

  Engine::AppHost::Options options;
  options.headless = cl.headless;
  options.width = cl.width;
  options.height = cl.height;
  options.fullscreen = cl.fullscreen;
  options.seconds = cl.seconds;
  options.seed = RunSeed(cl);
  Engine::AppHost host(options);

  auto services = Engine::Platform::DeviceServices::Desktop(Engine::DataFolder::Path(), Engine::BuildInfo::ProductName());
  services->gate = std::make_unique<Scene::ParentalGate::ParentalGatePanel>();
  // The swap comes before SetCurrent, so the real services are never published in a monkey run.
  if (cl.monkey) KeepInsideTheApp(*services);
  Engine::Platform::DeviceServices::SetCurrent(services.get());
  if (Engine::RenderDevice* device = host.Device()) services->screen.SetSize(device->Width(), device->Height());
  host.AddServiceStep([&services](Engine::AppHost&) { services->Poll(); });
  host.AddLifecycleListener([&services](Engine::Platform::LifecycleAction action) { services->OnLifecycle(action); });
  Engine::InstallConsoleOverlay(host);
  Engine::RegisterMemoryCommand();
  // Runs once the overlay and the memory command are installed, but before host.Run is given the
  // first scene.
  for (const std::string& command : cl.consoleCommands) {
    std::printf("%s\n", Engine::Platform::DebugConsole::Shared().Execute(command).c_str());
  }

  // A back key that closed the console overlay is not the scene's.
  Scene::SceneControllerBase::SetBackKeySource(
      [] { return Engine::Input::GetKeyDown(Engine::Key::Back) && !Engine::ConsoleOverlay::TookBackKey(); });
  RegisterScenes();
  std::string sceneError = SceneRequestError(cl.scene);
  if (!sceneError.empty()) Engine::Log::Error(sceneError);
  bool scriptOk = true;
  std::unique_ptr<Engine::ScriptPlayer> script;
  // A refused scene name skips the script; both failures share the exit below.
  if (sceneError.empty() && !cl.script.empty()) script = LoadScript(host, cl.script, scriptOk);
  if (!sceneError.empty() || !scriptOk) {
    Engine::Platform::DeviceServices::SetCurrent(nullptr);
    return 2;
  }
  std::unique_ptr<Monkey> monkey;
  if (cl.monkey) monkey = std::make_unique<Monkey>(host, AppMonkeyHooks(host), Monkey::Options{cl.seed, cl.seconds});
  if (!cl.report.empty()) {
    std::string reportPath = cl.report;
    // The monkey is captured by reference because it may be null, and it stays alive until RunApp
    // returns. A report that cannot be written makes the host fail with 1.
    host.AddShutdownStep([reportPath, &monkey](Engine::AppHost& h) {
      nlohmann::json report = MakeRunReport(h);
      if (monkey) monkey->AddToReport(report);
      if (!WriteRunReport(reportPath, report)) h.Fail(1);
    });
  }
  int code = host.Run(FirstScene(cl.scene));
  // A monkey finding replaces the host's code, whereas a failed script only turns a 0 into a 1, so
  // an earlier failure code is kept.
  if (monkey) code = monkey->Finish(code);
  if (script && script->Failed() && code == 0) code = 1;
  Engine::Platform::DeviceServices::SetCurrent(nullptr);
  return code;
}

}  // namespace Pebblix
