#include "app/run_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix {
namespace {

TEST(RunReportTest, AReportThatCannotBeWrittenIsAnErrorWithTheReason) {
  Engine::Testing::TempFolder folder;
  std::ofstream(folder.Path() / "a-file") << "x";
  const nlohmann::json report = {{"frames", 3}};
  struct Case {
    std::filesystem::path file;
    const char* reason;
  };
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {folder.Path() / "a-file" / "report.json", "Not a directory"},
  };
  for (const Case& c : cases) {
    Engine::LogCapture log;
    EXPECT_FALSE(WriteRunReport(c.file, report)) << c.file;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.reason)) << c.file;
  }
  std::filesystem::path good = folder.Path() / "out" / "report.json";
  ASSERT_TRUE(WriteRunReport(good, report));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(good)), report);
}

}  // namespace
}  // namespace Pebblix
