// Checks the packaged asset folder ($PEBBLIX_ASSETS, built by tools/assets/build): its manifest
// matches the files, the shell's assets are all there, and the localization resource is whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/opus_decoder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each prefix appears twice in a clip's path, as the folder and as the file's ending:
// "Sounds/speech/de/numbers/number-7-de". The word and continent tests compare it with the
// literals "ja" and "zh-hans", so a change of spelling here would silently switch off their script
// checks.
const std::vector<std::string> kSpeechPrefixes = {"en-gb", "en", "de", "ru", "zh-hans", "ja", "ko", "es"};
// One scene name yields both an asset path and a text key: "ToysSortingScene" needs the texture
// "Textures/menu/banner-ToysSortingScene" and the English text "game.ToysSortingScene.title".
const std::vector<std::string> kGameScenes = {
    "AmazingSpaceScene",   "AnimalPuzzlesScene",        "CellFeedingScene",    "ClapHandsScene",
    "CollectAnimalsScene", "DrawingShapesScene",        "FeedTheAnimalsScene", "HappyColoringScene",
    "HomeDecorationScene", "JoinTheDotsScene",          "LeadTheAnimalsScene", "MatchingHalvesScene",
    "PickVehicleScene",    "RememberAnimalsScene",      "SoundOfAnimalsScene", "SpotTheDifferenceScene",
    "ToysSortingScene",    "TransportConstructorScene", "WhatComesNextScene",  "WorldOfAnimalsScene"};
// The object names several games speak and show.
const std::vector<std::string> kSharedObjects = {"cat",  "dog",    "cow",  "horse",    "pig",     "sheep",
                                                 "duck", "owl",    "lion", "elephant", "giraffe", "monkey",
                                                 "bear", "rabbit", "frog", "fox"};

// Every word of the shared set: its picture, its name in every voice and in every language.
const std::vector<std::string> kWordSet = {
    "cat", "dog", "cow", "horse", "pig", "sheep", "goat", "duck", "chicken", "rooster", "owl", "lion", "tiger",
    "elephant", "giraffe", "zebra", "monkey", "bear", "rabbit", "frog", "fox", "mouse", "penguin", "bee",
    "butterfly", "fish", "turtle", "snail", "hedgehog", "squirrel", "wolf", "hippo", "crocodile", "camel",
    "kangaroo", "koala", "panda", "dolphin", "whale", "parrot", "apple", "pear", "banana", "carrot", "strawberry",
    "albatross", "alligator", "armadillo", "bat", "beaver", "bird", "blackbuck", "buffalo", "chimpanzee", "cock",
    "deer", "donkey", "eagle", "echidna", "elk", "ferret", "flamingo", "goose", "gorilla", "guanaco", "gull",
    "hamster", "iguana", "jaguar", "jellyfish", "lamb", "lemur", "leopard", "manatee", "narwhal", "octopus",
    "opossum", "ostrich", "otter", "platypus", "polar-bear", "quokka", "raccoon", "rhinoceros", "shark", "sloth",
    "snake", "stork", "toucan", "unicorn", "vicuna", "vulture", "walrus", "woodpecker", "x-ray-fish", "zebu", "bone",
    "cheese", "honey", "nut", "cookie", "corn", "grapes", "milk", "ball", "car", "teddy", "block", "boat", "plane",
    "train", "drum", "kite", "robot", "top"};

// The code points of UTF-8 text; a malformed sequence ends the list with 0xFFFD.
std::vector<unsigned> CodePoints(const std::string& text) {
  std::vector<unsigned> codes;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length. 0xE3 matches 0xE0 under the mask 0xF0,
    // so it starts three bytes; a stray continuation byte such as 0x81 matches no pattern and gets
    // 0.
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // The length is compared with what is left of the text, so a sequence cut off at the end is
    // never read past the string. Stopping here also matters because a length of 0 would never
    // advance i.
    if (length == 0 || i + length > text.size()) {
      codes.push_back(0xFFFD);
      break;
    }
    // The mask strips the length marker from the lead byte: three bytes give 0xFF >> 4 = 0x0F. For
    // E3 81 82 the code starts as 3, becomes 0xC1 after the second byte and 0x3042 after the
    // third, each adding its low six bits.
    unsigned code = length == 1 ? c : c & (0xFFu >> (length + 1));
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    codes.push_back(code);
    i += length;
  }
  return codes;
}

// Japanese is written in kana (the voice misreads kanji), Chinese in characters.
bool AllKana(const std::string& text) {
  // The range spans the hiragana and katakana blocks, including the long vowel mark 0x30FC, and a
  // plain space is allowed. Empty text is refused, so a clip with no "text" fails too, and so does
  // malformed UTF-8, because 0xFFFD lies outside the range.
  const std::vector<unsigned> codes = CodePoints(text);
  return !codes.empty() &&
         std::all_of(codes.begin(), codes.end(), [](unsigned c) { return c == ' ' || (c >= 0x3040 && c <= 0x30FF); });
}

// One character from 0x4E00 to 0x9FFF is enough, so Chinese text may also hold digits, Latin
// letters or punctuation. Empty text has none and gives false.
bool HasIdeograph(const std::string& text) {
  const std::vector<unsigned> codes = CodePoints(text);
  return std::any_of(codes.begin(), codes.end(), [](unsigned c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

// An unset variable gives an empty path, which SetUp reports before a test body runs. Until then,
// paths joined to it are simply relative to the working directory.
fs::path AssetRoot() {
  const char* root = std::getenv("PEBBLIX_ASSETS");
  return root ? fs::path(root) : fs::path();
}

// Neither failure throws: an unreadable file gives a null value and bad syntax gives a discarded
// one. Neither is an object, so one is_object() check by the caller covers both cases.
json ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return json();
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The resources are parsed once for the whole suite and shared through static members. Loading
// asserts nothing; SetUp checks the result before each test, and a fatal failure there keeps that
// test's body from running on absent data.
class PackagedAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manifest = ReadJson(AssetRoot() / "manifest.json");
    localization = ReadJson(AssetRoot() / "Localization/GameLocalize.json");
    // The map is static and outlives one run of the suite, so when the tests are repeated in one
    // process, entries of an earlier load would otherwise remain.
    byPath.clear();
    // is_object() has to come first. Indexing a null value with a key turns it into an object,
    // which would let an unreadable manifest pass the check in SetUp; indexing a discarded value
    // throws.
    if (manifest.is_object() && manifest["assets"].is_array()) {
      // The key is the asset's path without extension, the form in which the tests ask for it. If
      // two entries share a path, the later one replaces the earlier.
      for (const json& entry : manifest["assets"]) byPath[entry.value("path", "")] = entry;
    }
  }
  // The order puts the root cause first: with no asset folder set, the messages about unreadable
  // files would only mislead.
  void SetUp() override {
    ASSERT_FALSE(AssetRoot().empty()) << "PEBBLIX_ASSETS is not set";
    ASSERT_TRUE(manifest.is_object()) << "no readable manifest.json in " << AssetRoot() << ": run tools/assets/build";
    ASSERT_TRUE(localization.is_object()) << "Localization/GameLocalize.json does not parse";
  }
  // Returns null for an unknown path, so callers check before they read a field. The pointer leads
  // into byPath and holds as long as the map is not refilled.
  static const json* Find(const std::string& path) {
    auto it = byPath.find(path);
    return it == byPath.end() ? nullptr : &it->second;
  }
  // Without a "localization" member this returns a shared empty object, so loops over the
  // languages would pass without checking anything. That is why several tests first assert the
  // number of languages or the presence of one.
  static const json& Languages() {
    static const json none = json::object();
    auto it = localization.find("localization");
    return it == localization.end() ? none : *it;
  }

  // These are static because gtest builds a new fixture object for each test. They are not const,
  // so indexing an object with an absent key inserts a null there, which the is_array() and
  // is_object() assertions then reject.
  static inline json manifest;
  static inline json localization;
  static inline std::map<std::string, json> byPath;
};

TEST_F(PackagedAssets, EveryManifestEntryIsAFileOfItsKind) {
  const auto& sounds = Engine::AudioClip::Extensions();
  const std::map<std::string, std::set<std::string>> extensionsOfKind = {{"texture", {".webp", ".png", ".jpg"}},
                                                                         {"audio", {sounds.begin(), sounds.end()}},
                                                                         {"text", {".json", ".txt"}},
                                                                         {"font", {".ttf", ".otf", ".ttc"}},
                                                                         {"svg", {".svg"}}};
  ASSERT_GT(byPath.size(), 0u);
  for (const auto& [path, entry] : byPath) {
    const std::string file = entry.value("file", "");
    const std::string kind = entry.value("kind", "");
    // This is fatal because at(kind) below would throw for a kind that is not in the table.
    ASSERT_TRUE(extensionsOfKind.count(kind)) << path << ": kind " << kind;
    // What follows the path in the file name is taken as the extension: "Fonts/Andika-Bold.ttf"
    // with the path "Fonts/Andika-Bold" leaves ".ttf". That only means something if the file name
    // starts with the path, which the next check confirms.
    const std::string ext = file.substr(path.size());
    EXPECT_EQ(file.compare(0, path.size(), path), 0) << path << " vs " << file;
    EXPECT_TRUE(extensionsOfKind.at(kind).count(ext)) << file << " is no " << kind;
    std::error_code error;
    // With an error_code the call reports a missing file instead of throwing. It then returns the
    // largest possible value, so size > 0 alone would accept the missing file and error must be
    // tested as well.
    const auto size = fs::file_size(AssetRoot() / file, error);
    EXPECT_TRUE(!error && size > 0) << file << " is missing or empty";
  }
}

TEST_F(PackagedAssets, ShellAssetsArePackaged) {
  struct Case {
    std::string path;
    std::string kind;
  };
  std::vector<Case> cases = {{"Localization/GameLocalize", "text"},   {"Textures/menu/logo", "texture"},
                             {"Textures/menu/background", "texture"}, {"Textures/loading/background", "texture"},
                             {"Fonts/Andika-Regular", "font"},        {"Fonts/Andika-Bold", "font"},
                             {"Fonts/NotoSansCJKsc-Regular", "font"},
                             {"Fonts/NotoSansCJKjp-Regular", "font"}, {"Fonts/NotoSansCJKkr-Regular", "font"},
                             {"Fonts/NotoSansArabic-Regular", "font"}, {"Fonts/NotoSansArabic-Bold", "font"},
                             {"Fonts/NotoSansCJKsc-Bold", "font"},    {"Fonts/NotoSansCJKjp-Bold", "font"},
                             {"Fonts/NotoSansCJKkr-Bold", "font"}};
  for (const char* icon : {"settings", "back", "sound-on", "sound-off", "mail", "help"})
    cases.push_back({std::string("Textures/ui/icon-") + icon, "texture"});
  for (const std::string& scene : kGameScenes) cases.push_back({"Textures/menu/banner-" + scene, "texture"});
  for (int i = 1; i <= 4; ++i) cases.push_back({"Sounds/ui/click-" + std::to_string(i), "audio"});
  for (const char* fx : {"success", "wrong", "drag-start", "drag-end", "drop", "pop", "appear", "shuffle", "page-turn",
                         "card-flip", "level-up", "complete", "fireworks", "firework"})
    cases.push_back({std::string("Sounds/fx/") + fx, "audio"});
  for (int i = 1; i <= 4; ++i)
    cases.push_back({"Sounds/background/sound-background-main-" + std::to_string(i), "audio"});
  for (int i = 1; i <= 9; ++i) cases.push_back({"Sounds/background/sound-background-" + std::to_string(i), "audio"});
  for (const std::string& prefix : kSpeechPrefixes) {
    // Twenty numbers in eight voices make 160 clips, and the sixteen shared objects add 128 more.
    for (int n = 1; n <= 20; ++n)
      cases.push_back({"Sounds/speech/" + prefix + "/numbers/number-" + std::to_string(n) + "-" + prefix, "audio"});
    for (const std::string& name : kSharedObjects)
      cases.push_back({"Sounds/speech/" + prefix + "/objects/game-object-" + name + "-" + prefix, "audio"});
  }
  for (const std::string& name : kSharedObjects) {
    cases.push_back({"Textures/objects/" + name, "texture"});
    cases.push_back({"Textures/svg/objects/" + name, "svg"});
  }
  for (const Case& c : cases) {
    const json* entry = Find(c.path);
    if (!entry) {
      // A missing asset is recorded and the loop goes on, so one run lists all that are absent and
      // the null entry is not dereferenced.
      ADD_FAILURE() << c.path << " is not packaged";
      continue;
    }
    EXPECT_EQ(entry->value("kind", ""), c.kind) << c.path;
  }
}

TEST_F(PackagedAssets, SharedWordSetIsShownSpokenAndNamedEverywhere) {
  const json& languages = Languages();
  // There are nine languages but eight speech prefixes: Arabic has texts and no voice here. The
  // fatal check also keeps the loops over languages from passing on an empty set.
  ASSERT_EQ(languages.size(), 9u);
  for (const std::string& word : kWordSet) {
    const json* picture = Find("Textures/objects/" + word);
    if (!picture) {
      ADD_FAILURE() << word << " has no picture";
    } else {
      EXPECT_LE(picture->value("width", 0), 512) << word;
      EXPECT_NE(Find("Textures/svg/objects/" + word), nullptr) << word;
    }
    for (const std::string& prefix : kSpeechPrefixes) {
      const json* clip = Find("Sounds/speech/" + prefix + "/objects/game-object-" + word + "-" + prefix);
      if (!clip) {
        ADD_FAILURE() << word << " is not spoken in " << prefix;
        continue;
      }
      EXPECT_EQ(clip->value("kind", ""), "audio");
      // A clip whose entry has no "seconds" counts as 0.0 and fails, so the length must be
      // recorded in the manifest as well as be long enough.
      EXPECT_GT(clip->value("seconds", 0.0), 0.2) << word << " " << prefix;
      if (prefix == "ja") {
        EXPECT_TRUE(AllKana(clip->value("text", ""))) << word << ": " << clip->value("text", "");
      }
      if (prefix == "zh-hans") {
        EXPECT_TRUE(HasIdeograph(clip->value("text", ""))) << word;
      }
    }
    for (const auto& [name, language] : languages.items()) {
      const json& items = language.at("localizeItems");
      const std::string key = "gameObject." + word;
      // contains() must be asked first: items is const, and indexing a const object with an absent
      // key is undefined, whereas a non-const one would insert a null.
      EXPECT_TRUE(items.contains(key) && !items[key].get<std::string>().empty()) << name << " lacks " << key;
    }
    const std::string key = "gameObject." + word;
    const json& japanese = languages.at("Japanese").at("localizeItems");
    const json& chinese = languages.at("Chinese").at("localizeItems");
    // An absent key has already been reported by the loop over languages, so it is skipped here
    // rather than read.
    if (japanese.contains(key)) {
      EXPECT_TRUE(AllKana(japanese[key].get<std::string>())) << key;
    }
    if (chinese.contains(key)) {
      EXPECT_TRUE(HasIdeograph(chinese[key].get<std::string>())) << key;
    }
  }
}

// World Of Animals titles each continent by its location key and speaks it from the objects' folder.
TEST_F(PackagedAssets, ContinentsAreSpokenAndNamedEverywhere) {
  const json& languages = Languages();
  ASSERT_EQ(languages.size(), 9u);
  for (const char* location :
       {"north-america", "europe", "asia", "south-america", "antarctica", "africa", "australia"}) {
    // One location name builds both the clip path and the text key: "asia" is looked up as
    // "game-object-asia-de" among the German clips and as "worldOfAnimals.asia" in each language.
    // Seven locations in eight voices make 56 clips.
    for (const std::string& prefix : kSpeechPrefixes) {
      const json* clip = Find("Sounds/speech/" + prefix + "/objects/game-object-" + location + "-" + prefix);
      if (!clip) {
        ADD_FAILURE() << location << " is not spoken in " << prefix;
        continue;
      }
      EXPECT_GT(clip->value("seconds", 0.0), 0.2) << location << " " << prefix;
      if (prefix == "ja") {
        EXPECT_TRUE(AllKana(clip->value("text", ""))) << location;
      }
      if (prefix == "zh-hans") {
        EXPECT_TRUE(HasIdeograph(clip->value("text", ""))) << location;
      }
    }
    const std::string key = std::string("worldOfAnimals.") + location;
    for (const auto& [name, language] : languages.items()) {
      const json& items = language.at("localizeItems");
      EXPECT_TRUE(items.contains(key) && !items[key].get<std::string>().empty()) << name << " lacks " << key;
    }
  }
}

TEST_F(PackagedAssets, LandscapeBackgroundsFillTheWidestScreen) {
  for (const char* name : {"meadow", "farm", "forest", "savannah", "desert", "beach", "winter", "jungle", "mountain",
                           "autumn", "night", "pond"}) {
    const json* entry = Find(std::string("Textures/backgrounds/") + name);
    if (!entry) {
      ADD_FAILURE() << name << " is not packaged";
      continue;
    }
    // The size must match exactly, about 2.16 to 1, and an entry without a recorded size reads as
    // 0 and fails.
    EXPECT_EQ(entry->value("width", 0), 2333) << name;
    EXPECT_EQ(entry->value("height", 0), 1080) << name;
  }
}

TEST_F(PackagedAssets, MusicTracksLoopForFortyToNinetySeconds) {
  int tracks = 0;
  for (const auto& [path, entry] : byPath) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the rest of the path.
    if (path.rfind("Sounds/background/", 0) != 0) continue;
    ++tracks;
    const double seconds = entry.value("seconds", 0.0);
    EXPECT_GE(seconds, 40.0) << path;
    EXPECT_LE(seconds, 90.0) << path;
    EXPECT_TRUE(entry.value("loop", false)) << path;
  }
  // The shell's list asks for four main tracks and nine others, 13 in all. A track added to this
  // folder needs this number raised and, to be required by name, a place in that list.
  EXPECT_EQ(tracks, 13);
}

// A track plays as one Opus chunk repeated: every frame of the loop is there, it runs on to its
// last frame (no silence added at the end) and where it wraps round it steps no steeper than the
// loop's own steep steps.
TEST_F(PackagedAssets, MusicTracksDecodeWholeAndWrapRoundWithoutAGap) {
  for (const auto& [path, entry] : byPath) {
    if (path.rfind("Sounds/background/", 0) != 0) continue;
    const std::string file = entry.value("file", "");
    ASSERT_TRUE(file.ends_with(".opus")) << file;
    auto clip = Engine::AudioClip::FromFile(AssetRoot() / file);
    ASSERT_TRUE(clip) << file;
    std::string error;
    const std::vector<std::uint8_t> pcm =
        Engine::DecodeOpus(clip->EncodedBytes(), {Engine::kOpusDecodeFrequency, AUDIO_S16SYS, 2}, error);
    // Each frame is two channels of two bytes, so 48000 frames must give exactly 192000 bytes.
    // Fewer would mean lost frames, more would mean padding, and either would be heard where the
    // loop wraps.
    ASSERT_EQ(pcm.size(), static_cast<std::size_t>(clip->Frames()) * 2 * sizeof(std::int16_t)) << file << error;
    EXPECT_NEAR(clip->Length(), entry.value("seconds", 0.0), 5e-4) << file;
    std::vector<std::int16_t> samples(pcm.size() / sizeof(std::int16_t));
    // Copying the bytes into real 16-bit storage avoids reading a byte buffer through a pointer of
    // another type.
    std::memcpy(samples.data(), pcm.data(), pcm.size());
    const std::size_t frames = samples.size() / 2;
    const std::size_t tail = Engine::kOpusDecodeFrequency / 100;  // 10 ms
    for (std::size_t channel = 0; channel < 2; ++channel) {
      // The channels are interleaved: frame 3 of channel 1 is sample 3 * 2 + 1 = 7. Widening to
      // int matters for the differences below, which can reach 65535 and would not fit in 16 bits.
      auto at = [&](std::size_t frame) { return static_cast<int>(samples[frame * 2 + channel]); };
      std::vector<int> steps;
      steps.reserve(frames);
      for (std::size_t f = 1; f < frames; ++f) steps.push_back(std::abs(at(f) - at(f - 1)));
      // One step in a thousand within the loop is steeper than this; a seam cut off the beat of
      // the performance steps far more.
      auto rare = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() - steps.size() / 1000);
      // A full sort is not needed: this puts at rare the value that sorting would put there. Of
      // 2000000 steps it is the one at index 1998000, with 2000 places from there to the end. At
      // least 1000 steps are needed, or rare would be the end iterator.
      std::nth_element(steps.begin(), rare, steps.end());
      // The seam is the step from the last frame back to the first, the one jump that the loop
      // over neighbouring frames does not see.
      EXPECT_LE(std::abs(at(0) - at(frames - 1)), *rare) << file << " channel " << channel;
      double energy = 0;
      // The squares are summed as doubles, since two full-scale squares would already overflow an
      // int. The root of their mean is the loudness of the tail, which must exceed 0.001 of full
      // scale, about 33 on the 16-bit scale.
      for (std::size_t f = frames - tail; f < frames; ++f) energy += static_cast<double>(at(f)) * at(f);
      EXPECT_GT(std::sqrt(energy / tail), 32768 * 0.001) << file << " ends in silence, channel " << channel;
    }
  }
}

TEST_F(PackagedAssets, AnimalsSayWhichLackARecording) {
  ASSERT_TRUE(manifest["animals"].is_array());
  int withSound = 0, withoutSound = 0;
  for (const json& animal : manifest["animals"]) {
    // An animal without a recording carries an explicit null instead of being left out, and the
    // last check wants at least one such entry. Any other value must be the path of a packaged
    // asset.
    if (animal["sound"].is_null()) {
      ++withoutSound;
    } else {
      ++withSound;
      EXPECT_NE(Find(animal["sound"].get<std::string>()), nullptr) << animal.dump();
    }
  }
  EXPECT_GT(withSound, 50);
  EXPECT_GT(withoutSound, 0);
}

// A game picks recording 1..n of the key; every pick must be a packaged file.
TEST_F(PackagedAssets, AnimalTableCountsExactlyThePackagedRecordings) {
  const json table = ReadJson(AssetRoot() / "Data/animals.json");
  ASSERT_TRUE(table.is_object() && !table.empty()) << "Data/animals.json";
  ASSERT_TRUE(manifest["animalSounds"].is_object());
  int recordings = 0;
  for (const auto& [key, entry] : table.items()) {
    // The default of -1 makes an entry without a count fail the next assertion instead of passing
    // as an animal with no recordings.
    const int sounds = entry.value("sounds", -1);
    ASSERT_GE(sounds, 0) << key;
    // The manifest may leave out a key that has no recordings, because an absent key reads as 0
    // here.
    EXPECT_EQ(manifest["animalSounds"].value(key, 0), sounds) << key;
    // The loop runs one past the count to prove that it is exact: with 2 sounds, files 1 and 2
    // must exist and file 3 must not. With 0 sounds, file 1 must be absent.
    for (int n = 1; n <= sounds + 1; ++n) {
      const std::string path = "Sounds/animals/sound-animal-" + key + "-" + std::to_string(n);
      EXPECT_EQ(Find(path) != nullptr, n <= sounds) << path;
    }
    recordings += sounds;
  }
  int packaged = 0;
  // Comparing totals catches what the loop above cannot see: recordings whose key is not in the
  // table, and files numbered beyond a gap, such as number 5 of a key that counts 3.
  for (const auto& [path, entry] : byPath) packaged += path.rfind("Sounds/animals/", 0) == 0;
  EXPECT_EQ(recordings, packaged) << "every packaged recording is counted under its key";
  // Stamps that show a word of the shared set under another name.
  for (const char* key : {"cock", "gull", "chimpanzee", "buffalo", "toucan", "lamb"})
    EXPECT_GE(table[key].value("sounds", 0), 1) << key;
}

TEST_F(PackagedAssets, EveryLanguageHasEveryEnglishKeyWithTheSamePlaceholders) {
  const json& languages = Languages();
  ASSERT_TRUE(languages.contains("English"));
  const json& english = languages.at("English").at("localizeItems");
  const std::regex placeholder(R"(\{[0-9]+\})");
  auto placeholders = [&](const std::string& text) {
    // A multiset ignores order but keeps repeats, so a translation may turn "{0} of {1}" into
    // "{1}: {0}" but may not drop one of two "{0}".
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
      found.insert(it->str());
    return found;
  };
  for (const char* name :
       {"English", "English_us", "German", "Russian", "Chinese", "Japanese", "Korean", "Spanish", "Arabic"}) {
    ASSERT_TRUE(languages.contains(name)) << name;
    const json& items = languages.at(name).at("localizeItems");
    // Equal sizes together with the presence of each English key mean that both key sets are the
    // same, so a key left over in one language fails here.
    EXPECT_EQ(items.size(), english.size()) << name;
    for (const auto& [key, text] : english.items()) {
      if (!items.contains(key) || !items[key].is_string()) {
        ADD_FAILURE() << name << " lacks " << key;
        continue;
      }
      const std::string value = items[key].get<std::string>();
      EXPECT_FALSE(value.empty()) << name << " " << key;
      EXPECT_EQ(placeholders(value), placeholders(text.get<std::string>())) << name << " " << key;
    }
  }
}

TEST_F(PackagedAssets, LocalizationHasTheKeysTheShellAsksFor) {
  std::vector<std::string> keys = {"common.rateme.title",
                                   "common.rateme.body",
                                   "common.rateme.buttons.rateNow",
                                   "common.rateme.buttons.remindLater",
                                   "common.rateme.buttons.noThanks",
                                   "showcase.settings.feedback.title",
                                   "showcase.settings.feedback.text",
                                   "alert.request.error.text",
                                   "alert.access.request.settings",
                                   "alert.access.request.cancel",
                                   "alert.save.error.text",
                                   "loading.title",
                                   "settings.title",
                                   "settings.sound",
                                   "settings.language",
                                   "settings.contactUs",
                                   "settings.copyright"};
  // The numbering starts at 1 and each number needs a title and a body, which makes 34 keys.
  for (int i = 1; i <= 17; ++i) {
    keys.push_back("interesting." + std::to_string(i) + ".title");
    keys.push_back("interesting." + std::to_string(i) + ".body");
  }
  for (const std::string& scene : kGameScenes) keys.push_back("game." + scene + ".title");
  for (const std::string& name : kSharedObjects) keys.push_back("gameObject." + name);
  // Looking in English alone is enough, because the placeholder test holds the other languages to
  // the English key set.
  const json& english = Languages().at("English").at("localizeItems");
  for (const std::string& key : keys) EXPECT_TRUE(english.contains(key)) << key;
}

TEST_F(PackagedAssets, LocalesNameLanguagesWithEntries) {
  const json& languages = Languages();
  const std::map<std::string, std::string> expected = {{"en", "English"}, {"en-us", "English_us"}, {"de", "German"},
                                                       {"ru", "Russian"}, {"zh", "Chinese"},       {"ja", "Japanese"},
                                                       {"ko", "Korean"},  {"es", "Spanish"},       {"ar", "Arabic"}};
  // The two loops check opposite directions. This one wants the known codes to name the expected
  // languages; the next also covers codes that are not in the expected list, which must be
  // lower-case and name a language that has entries.
  for (const auto& [code, name] : expected) EXPECT_EQ(localization["locales"].value(code, ""), name) << code;
  for (const auto& [code, name] : localization["locales"].items()) {
    EXPECT_EQ(code, [&] {
      std::string lower = code;
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char may hold for non-ASCII bytes.
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return lower;
    }()) << "locale codes are compared lower-cased";
    EXPECT_TRUE(languages.contains(name.get<std::string>())) << code;
  }
}

TEST_F(PackagedAssets, FontRulesNameRegisteredPackagedFonts) {
  for (const char* registry : {"fonts", "styledFonts"}) {
    for (const auto& [name, path] : localization[registry].items()) {
      const json* entry = Find(path.get<std::string>());
      // This is fatal because the next line reads through the pointer.
      ASSERT_NE(entry, nullptr) << registry << " " << name << " -> " << path;
      EXPECT_EQ(entry->value("kind", ""), "font") << path;
    }
  }
  for (const auto& [language, entry] : Languages().items()) {
    const json& rules = entry.at("rules");
    for (const char* table : {"fonts", "styledFonts"}) {
      // A rule maps one registered font name to another, and both ends are looked up in the
      // registry of the same table: a "styledFonts" rule may not rely on a name found only in
      // "fonts".
      for (const auto& [from, to] : rules.at(table).items()) {
        EXPECT_TRUE(localization[table].contains(from)) << language << " " << from;
        EXPECT_TRUE(localization[table].contains(to.get<std::string>())) << language << " " << to;
      }
    }
    for (const auto& [from, to] : rules.at("alignments").items()) {
      for (const std::string& side : {from, to.get<std::string>()})
        EXPECT_TRUE(side == "Left" || side == "Center" || side == "Right") << language << " " << side;
    }
  }
}

// A label keeps the font the previous language gave it, so whatever packaged font it is in, the
// new language's rules must bring it to that language's own font, keeping bold bold.
TEST_F(PackagedAssets, EveryLanguageBringsEveryPackagedFontToItsOwnFont) {
  struct Case {
    std::string language;
    std::string regular;
    std::string bold;
  };
  const Case cases[] = {{"English", "Andika-Regular", "Andika-Bold"},
                        {"English_us", "Andika-Regular", "Andika-Bold"},
                        {"German", "Andika-Regular", "Andika-Bold"},
                        {"Russian", "Andika-Regular", "Andika-Bold"},
                        {"Spanish", "Andika-Regular", "Andika-Bold"},
                        {"Arabic", "NotoSansArabic-Regular", "NotoSansArabic-Bold"},
                        {"Chinese", "NotoSansCJKsc-Regular", "NotoSansCJKsc-Bold"},
                        {"Japanese", "NotoSansCJKjp-Regular", "NotoSansCJKjp-Bold"},
                        {"Korean", "NotoSansCJKkr-Regular", "NotoSansCJKkr-Bold"}};
  std::vector<std::string> packaged;
  for (const auto& [path, entry] : byPath) {
    // Dropping the six characters of "Fonts/" turns "Fonts/Andika-Bold" into "Andika-Bold", the
    // form of name used in the rules.
    if (entry.value("kind", "") == "font" && path.rfind("Fonts/", 0) == 0) packaged.push_back(path.substr(6));
  }
  ASSERT_GE(packaged.size(), 10u);
  auto bold = [](const std::string& font) {
    // The length is tested first because size() - 5 would wrap round to a huge number for a
    // shorter name.
    return font.size() > 5 && font.compare(font.size() - 5, 5, "-Bold") == 0;
  };
  EXPECT_EQ(Languages().size(), std::size(cases)) << "a new language needs a case here";
  for (const Case& c : cases) {
    ASSERT_TRUE(Languages().contains(c.language)) << c.language;
    const json& rules = Languages().at(c.language).at("rules");
    for (const char* table : {"fonts", "styledFonts"}) {
      for (const std::string& font : packaged) {
        // A font without a rule stays as it is. English therefore needs no rule for "Andika-Bold",
        // but needs one that takes "NotoSansCJKjp-Bold" to "Andika-Bold"; without it the Japanese
        // font would come back unchanged and fail the check below.
        const std::string result = rules.at(table).value(font, font);
        EXPECT_EQ(result, bold(font) ? c.bold : c.regular) << c.language << " " << table << ": " << font;
        EXPECT_TRUE(localization[table].contains(result)) << c.language << " " << table << ": " << result;
      }
    }
  }
}

TEST_F(PackagedAssets, ScriptLanguagesSwapFontsAndArabicAlignsRight) {
  struct Case {
    std::string language;
    std::string font;
  };
  const Case cases[] = {{"Chinese", "NotoSansCJKsc-Regular"},
                        {"Japanese", "NotoSansCJKjp-Regular"},
                        {"Korean", "NotoSansCJKkr-Regular"},
                        {"Arabic", "NotoSansArabic-Regular"}};
  const json& languages = Languages();
  for (const Case& c : cases) {
    const json& rules = languages.at(c.language).at("rules");
    // The default here is an empty string, so a missing rule fails, unlike in the test above,
    // where a font without a rule keeps its name.
    EXPECT_EQ(rules.at("fonts").value("Andika-Regular", ""), c.font) << c.language;
    EXPECT_EQ(rules.at("styledFonts").value("Andika-Regular", ""), c.font) << c.language;
  }
  EXPECT_EQ(languages.at("Arabic").at("rules").at("alignments").value("Left", ""), "Right");
  EXPECT_TRUE(languages.at("English").at("rules").at("alignments").empty());
}

}  // namespace
