// Real drawings: the emoji set the app's pictures come from, when the asset build has installed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/vector/svg_parser.h"
#include "engine/vector/vector_drawing.h"

namespace Engine::Vector {
namespace {

// The asset build installs its npm packages next to the packaged folder, in <assets>/../asset-cache.
std::filesystem::path EmojiIcons() {
  const char* assets = std::getenv("PEBBLIX_ASSETS");
  if (!assets || !*assets) return {};
  return std::filesystem::path(assets) / ".." / "asset-cache" / "npm" / "node_modules" / "@iconify-json" /
         "fluent-emoji-flat" / "icons.json";
}

struct Emoji {
  std::string name;
  std::string svg;
};

// The set stores each icon's inner markup; an icon may override the set's box.
std::vector<Emoji> ReadEmoji(const std::filesystem::path& file) {
  std::ifstream in(file);
  nlohmann::json set = nlohmann::json::parse(in);
  std::vector<Emoji> result;
  for (const auto& [name, icon] : set.at("icons").items()) {
    auto number = [&](const char* key, double fallback) {
      return icon.value(key, set.value(key, fallback));
    };
    std::string box = std::to_string(number("left", 0)) + " " + std::to_string(number("top", 0)) + " " +
                      std::to_string(number("width", 16)) + " " + std::to_string(number("height", 16));
    result.push_back({name, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"" +
                                box + "\">" + icon.at("body").get<std::string>() + "</svg>"});
  }
  return result;
}

TEST(EmojiDrawingTest, RealEmojiParseAndTessellateInsideTheirBox) {
  std::filesystem::path file = EmojiIcons();
  if (file.empty() || !std::filesystem::exists(file)) {
    GTEST_SKIP() << "emoji package not installed (PEBBLIX_ASSETS unset or tools/assets/build not run): " << file;
  }
  std::vector<Emoji> emoji = ReadEmoji(file);
  ASSERT_FALSE(emoji.empty());

  std::size_t parsedWithoutWarning = 0;
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    LogCapture log;
    SvgDocument document = ParseSvg(emoji[i].svg, emoji[i].name);
    EXPECT_FALSE(document.Empty()) << emoji[i].name;
    parsedWithoutWarning += log.Count(LogLevel::Warning) == 0 ? 1 : 0;
    // Tessellating every one would be slow under the sanitizers; a spread sample is enough.
    if (i % 40 != 0) continue;
    VectorDrawingOptions options;
    options.antialias = true;
    VectorDrawing drawing(std::move(document), options, emoji[i].name);
    EXPECT_FALSE(drawing.Empty()) << emoji[i].name;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << emoji[i].name;
    Rect viewport = drawing.ViewportRect(), bounds = drawing.Bounds();
    // Strokes and the fringe may reach a little past the box, never far.
    float slack = 0.1f * viewport.width;
    EXPECT_GE(bounds.XMin(), viewport.XMin() - slack) << emoji[i].name;
    EXPECT_LE(bounds.XMax(), viewport.XMax() + slack) << emoji[i].name;
    EXPECT_GE(bounds.YMin(), viewport.YMin() - slack) << emoji[i].name;
    EXPECT_LE(bounds.YMax(), viewport.YMax() + slack) << emoji[i].name;
  }
  // The set is drawn in the subset we read: nearly all of it must come through without a fault.
  EXPECT_GE(parsedWithoutWarning * 100, emoji.size() * 99) << parsedWithoutWarning << " of " << emoji.size();
}

}  // namespace
}  // namespace Engine::Vector
