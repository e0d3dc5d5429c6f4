/*
 * Builds a run's JSON report from the host's statistics, the log counts and memory figures, and
 * writes such a report to a file. Making it uses the live host, even drawing on its renderer to
 * time a copy, so it has to happen before the host is destroyed. Writing needs only the finished
 * JSON.
 */
#include "app/run_report.h"

#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/host/app_host.h"
#include "engine/host/memory_report.h"
#include "engine/ui/draw_pass.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/output_file.h"

namespace Pebblix {

namespace {
nlohmann::json MemoryByKind() {
  Engine::MemoryUsage m = Engine::MeasureMemory();
  return {{"textures", m.texturesKiB}, {"fonts", m.fontsKiB}, {"audio", m.audioKiB}, {"rest", m.restKiB}};
}
}  // namespace

nlohmann::json MakeRunReport(Engine::AppHost& host) {
  // Taken before the measurements below, so messages they log are not counted.
  Engine::LogCounts counts = Engine::Log::Counts();
  std::string language;
  if (auto* localization = Common::Localization::Localization::Instance()) language = localization->Language();
  const Engine::FrameStats& stats = host.Stats();
  // Both stay null without a draw pass, a measurable copy time or drawn frames, which keeps "not
  // measured" apart from a ratio.
  nlohmann::json drawCopy = nullptr;
  nlohmann::json drawCopyByScene = nullptr;
  if (Engine::DrawPass* drawing = host.Drawing()) {
    // The unit is measured now, on the same renderer and machine as the frames.
    double copyMs = drawing->MeasureFullScreenCopyMs();
    const Engine::FrameStats& draw = host.DrawStats();
    if (copyMs > 0 && draw.Count() > 0) {
      // Dividing by the copy time makes runs on different machines comparable: a 6 ms median with
      // a 2 ms copy gives 3.
      drawCopy = {{"median", draw.Median() / copyMs}, {"p99", draw.P99() / copyMs}, {"copy_ms", copyMs}};
      drawCopyByScene = nlohmann::json::object();
      for (const auto& [scene, own] : host.DrawStatsByScene()) {
        drawCopyByScene[scene] = {{"median", own.Median() / copyMs}, {"p99", own.P99() / copyMs}, {"frames", own.Count()}};
      }
    }
  }
  // A negative value is reported as null.
  double idleCpu = host.IdleCpuPercent();
  return {
      {"scene", host.GetRuntime().Scenes().ActiveSceneName()},
      {"frames", stats.Count()},
      {"log", {{"info", counts.info}, {"warning", counts.warning}, {"error", counts.error}}},
      {"peak_rss_kb", Engine::PeakResidentKiB()},
      {"frame_ms", {{"median", stats.Median()}, {"p99", stats.P99()}}},
      {"language", language},
      {"memory_kb", MemoryByKind()},
      {"frames_drawn", host.FramesDrawn()},
      {"idle_cpu_pct", idleCpu < 0 ? nlohmann::json(nullptr) : nlohmann::json(idleCpu)},
      {"draw_copy_ratio", drawCopy},
      {"draw_copy_ratio_by_scene", drawCopyByScene},
  };
}

bool WriteRunReport(const std::filesystem::path& file, const nlohmann::json& report) {
  std::error_code ec;
  // A bare file name has no parent, so there is no folder to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  // A folder that cannot be made skips the write; both failures end in the same log line.
  if (ec) {
    error = "cannot create the folder of " + file.string() + ": " + ec.message();
  } else if (Engine::WriteOutputFile(file, report.dump(2) + "\n", error)) {
    return true;
  }
  Engine::Log::Error("Cannot write the report: " + error);
  return false;
}

}  // namespace Pebblix
