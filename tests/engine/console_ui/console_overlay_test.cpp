// The console overlay through the path the host uses: SDL events go to the event system and then
// to the router. Toggling only in debug builds, typing runs commands and shows replies, the back
// key closes the overlay without reaching the scene, and the panel reads over a bright scene.
#include "engine/console_ui/console_overlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/console_ui/console_overlay_router.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/services/debug_console.h"
#include "engine/render/render_device.h"
#include "engine/testing/test_app.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint16 mod = KMOD_NONE,
                  Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

SDL_Event TextInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
  return event;
}

const SDL_Event kF1 = KeyDown(SDLK_F1, SDL_SCANCODE_F1);
const SDL_Event kGrave = KeyDown(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
const SDL_Event kEscape = KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
const SDL_Event kReturn = KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);

// Counts back keys the way the app's scenes see them.
class BackKeyCounter : public Component {
 public:
  int presses = 0;

 protected:
  void LateUpdate() override {
    if (Input::GetKeyDown(Key::Back) && !ConsoleOverlay::TookBackKey()) ++presses;
  }
};

class ConsoleOverlayTest : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "ConsoleOverlayTestScene";
  static constexpr const char* kCommand = "overlay-test-echo";

  void SetUp() override {
    SceneRegistry::Register({kScene,
                             [](Scene&) {
                               Node* canvas = Node::Create("Canvas");
                               canvas->AddComponent<Canvas>();
                               Node* backdrop = Node::Create("Backdrop", canvas);
                               backdrop->Transform().Stretch();
                               backdrop->AddComponent<Image>()->color = Color::White();
                               canvas->AddComponent<BackKeyCounter>();
                             },
                             nullptr});
    app.LoadScene(kScene);
    Platform::DebugConsole::Shared().Register(kCommand, "replies with its arguments",
                                              [](const Platform::ConsoleCall& call) { return "echo: " + call.argsText; });
  }
  void TearDown() override { Platform::DebugConsole::Shared().Unregister(kCommand); }

  // What the host does with each event it reads: the event system first, then the listeners.
  bool Send(const SDL_Event& event) {
    app.Events()->HandleSdlEvent(event);
    return router.HandleEvent(event);
  }
  // One text event per character, as a keyboard gives them.
  void Type(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      std::size_t length = 1;
      while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
      Send(TextInput(text.substr(i, length).c_str()));
      i += length;
    }
  }
  ConsoleOverlay* Overlay() const { return router.Overlay(); }
  bool Open() const { return Overlay() && Overlay()->IsOpen(); }
  int ScenePresses() { return app.GetRuntime().FindComponent<BackKeyCounter>()->presses; }

  Testing::TestApp app{{.width = 640, .height = 360}};
  ConsoleOverlayRouter router{true};
};

TEST_F(ConsoleOverlayTest, ToggleKeysShowAndHideAPersistentOverlay) {
  struct Case {
    const char* name;
    SDL_Event key;
    bool toggles;
  };
  const Case cases[] = {
      {"F1", kF1, true},
      {"grave by position (Russian \"ё\")", KeyDown(0x451, SDL_SCANCODE_GRAVE), true},
      {"backquote by symbol", KeyDown(SDLK_BACKQUOTE, SDL_SCANCODE_NONUSBACKSLASH), true},
      {"held F1 repeating", KeyDown(SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 1), false},
      {"Ctrl+F1", KeyDown(SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL), false},
      {"Alt+grave", KeyDown(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_RALT), false},
      {"Shift+grave", KeyDown(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_LSHIFT), true},
      {"a letter", KeyDown(SDLK_a, SDL_SCANCODE_A), false},
  };
  for (const Case& c : cases) {
    ConsoleOverlayRouter fresh(true);
    EXPECT_EQ(fresh.HandleEvent(c.key), c.toggles) << c.name;
    EXPECT_EQ(fresh.Overlay() && fresh.Overlay()->IsOpen(), c.toggles) << c.name;
    if (!fresh.Overlay()) continue;
    EXPECT_TRUE(fresh.HandleEvent(c.key)) << c.name;
    EXPECT_FALSE(fresh.Overlay()->IsOpen()) << c.name;
    DestroyImmediate(fresh.Overlay()->GetNode());
  }

  EXPECT_EQ(app.FindNode(ConsoleOverlay::kNodeName), nullptr);  // nothing is made before the key
  ASSERT_TRUE(Send(kF1));
  ASSERT_TRUE(Open());
  Node* root = Overlay()->GetNode();
  EXPECT_EQ(root->GetScene(), app.GetRuntime().Scenes().PersistentScene());
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, ConsoleOverlay::kSortingOrder);
  app.LoadScene(kScene);  // survives scene changes, still shown
  EXPECT_TRUE(Open());
  EXPECT_EQ(Overlay()->GetNode(), root);
  Send(kF1);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(root->ActiveSelf());  // only the panel hides; the same overlay comes back
  Send(kF1);
  EXPECT_EQ(Overlay()->GetNode(), root);
  EXPECT_TRUE(Open());
}

TEST_F(ConsoleOverlayTest, ReleaseRouterNeverMakesOrShowsTheOverlay) {
  ConsoleOverlayRouter release(false);
  for (const SDL_Event& event : {kF1, kGrave, TextInput("help"), kReturn, kEscape}) {
    EXPECT_FALSE(release.HandleEvent(event));
  }
  EXPECT_EQ(release.Overlay(), nullptr);
  EXPECT_EQ(app.FindNode(ConsoleOverlay::kNodeName), nullptr);
  EXPECT_EQ(app.GetRuntime().FindComponent<ConsoleOverlay>(true), nullptr);
}

TEST_F(ConsoleOverlayTest, TypedLineRunsTheCommandAndShowsTheReply) {
  Send(kGrave);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Send(TextInput("`")));  // the toggle key's own character is not typed
  Type(std::string(kCommand) + " hi thére");
  Send(KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  Send(KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 1));  // held Backspace repeats
  EXPECT_EQ(Overlay()->InputLabelText(), std::string("> ") + kCommand + " hi thé_");
  EXPECT_TRUE(Send(kReturn));
  EXPECT_EQ(Overlay()->TranscriptLabelText(), std::string("> ") + kCommand + " hi thé\necho: hi thé");
  EXPECT_EQ(Overlay()->InputLabelText(), "> _");

  Type("no-such-command");
  Send(kReturn);
  Send(kReturn);  // a blank line runs nothing
  std::string shown = Overlay()->TranscriptLabelText();
  EXPECT_NE(shown.find("> no-such-command\nUnknown command"), std::string::npos) << shown;
  EXPECT_EQ(shown.rfind('>'), shown.find("> no-such-command"));

  Type("help");
  Send(kReturn);
  shown = Overlay()->TranscriptLabelText();
  EXPECT_NE(shown.find(kCommand), std::string::npos) << shown;
  EXPECT_NE(shown.find("replies with its arguments"), std::string::npos) << shown;
}

TEST_F(ConsoleOverlayTest, UpRecallsTheLastLine) {
  Send(kF1);
  Type(std::string(kCommand) + " one");
  Send(kReturn);
  Type(std::string(kCommand) + " two");
  Send(kReturn);
  const SDL_Event up = KeyDown(SDLK_UP, SDL_SCANCODE_UP);
  Send(up);
  EXPECT_EQ(Overlay()->InputLabelText(), std::string("> ") + kCommand + " two_");
  Send(up);
  EXPECT_EQ(Overlay()->InputLabelText(), std::string("> ") + kCommand + " one_");
  Send(KeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN));
  Send(kReturn);
  EXPECT_EQ(Overlay()->TranscriptLabelText().substr(Overlay()->TranscriptLabelText().rfind('>')),
            std::string("> ") + kCommand + " two\necho: two");
}

TEST_F(ConsoleOverlayTest, WhileShownItKeepsKeysAndTextFromTheGame) {
  EXPECT_FALSE(Send(TextInput("a")));  // hidden: nothing is taken
  EXPECT_FALSE(Send(KeyDown(SDLK_a, SDL_SCANCODE_A)));
  Send(kF1);
  for (const SDL_Event& event : {KeyDown(SDLK_a, SDL_SCANCODE_A), KeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT), TextInput("a")}) {
    EXPECT_TRUE(Send(event));
  }
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(Send(motion));  // pointers still belong to the game
}

TEST_F(ConsoleOverlayTest, BackKeyClosesTheOverlayWithoutReachingTheScene) {
  EXPECT_FALSE(ConsoleOverlay::TookBackKey());
  Send(kF1);
  Type("draft");
  EXPECT_TRUE(Send(kEscape));
  EXPECT_TRUE(Open());  // the back key is used in the frame's input phase
  app.RunFrame();
  EXPECT_FALSE(Open());
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  EXPECT_TRUE(ConsoleOverlay::TookBackKey());
  EXPECT_EQ(ScenePresses(), 0);
  app.RunFrame();
  EXPECT_FALSE(ConsoleOverlay::TookBackKey());  // only for that frame

  // Hidden, the back key is the scene's again; the typed line waits for the next opening.
  Send(kEscape);
  app.RunFrame();
  EXPECT_EQ(ScenePresses(), 1);
  EXPECT_FALSE(ConsoleOverlay::TookBackKey());
  Send(kF1);
  EXPECT_EQ(Overlay()->InputLabelText(), "> draft_");

  // A back key that did not come from the keyboard (a phone's back button, a script) too.
  app.PressBack();
  EXPECT_FALSE(Open());
  EXPECT_EQ(ScenePresses(), 1);

  // A held Escape does not close it again after reopening.
  Send(kF1);
  Send(KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1));
  app.RunFrame();
  EXPECT_TRUE(Open());
  EXPECT_EQ(ScenePresses(), 1);
}

// The packaged fonts, when the asset folder has them (CTest names it in PEBBLIX_ASSETS).
bool HaveFonts() { return AssetCatalog::Instance().Exists("Fonts/Andika-Regular", {".ttf"}); }

TEST_F(ConsoleOverlayTest, PanelAndRepliesReadOverABrightScene) {
  if (!HaveFonts()) GTEST_SKIP() << "no packaged fonts in " << AssetCatalog::Instance().Root();
  Send(kF1);
  Type(std::string(kCommand) + " Hello from the console");
  Send(kReturn);
  Type("help");
  Send(kReturn);
  Type(std::string(kCommand) + " typed but not run");
  app.RunFrame();

  RenderDevice* device = app.Device();
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels = device->ReadPixels(width, height);
  auto luminance = [&](int x, int y) {
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return (p[0] + p[1] + p[2]) / 3;
  };
  // Panel: the top 600 of 1080 units; below it the white scene shows as it is.
  int panelBottom = height * 600 / 1080;
  int dark = 0, bright = 0, panelPixels = 0;
  for (int y = 0; y < panelBottom - 2; ++y) {
    for (int x = 0; x < width; ++x) {
      int l = luminance(x, y);
      dark += l < 80;
      bright += l > 200;
      ++panelPixels;
    }
  }
  EXPECT_GT(dark, panelPixels * 7 / 10);  // mostly dark over white
  EXPECT_GT(bright, 200);                 // the text
  EXPECT_GT(luminance(width / 2, height - 5), 240);
  auto path = std::filesystem::temp_directory_path() / "pebblix-console" / "overlay.png";
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(device->SaveScreenshot(path.string()));

  Send(kF1);
  app.RunFrame();
  pixels = device->ReadPixels(width, height);
  EXPECT_GT(luminance(width / 2, height / 4), 240);  // hidden: nothing of it draws
}

TEST_F(ConsoleOverlayTest, AFullTranscriptFitsItsBox) {
  if (!HaveFonts()) GTEST_SKIP() << "no packaged fonts in " << AssetCatalog::Instance().Root();
  Send(kF1);
  for (std::size_t i = 0; i < ConsoleOverlay::kVisibleLines; ++i) {
    Type(std::string(kCommand) + " Éy" + std::to_string(i));  // accents and descenders: the tallest lines
    Send(kReturn);
  }
  app.RunFrame();
  Node* node = app.FindNode(std::string(ConsoleOverlay::kNodeName) + "/Panel/Transcript");
  ASSERT_NE(node, nullptr);
  auto* label = node->GetComponent<Text>();
  EXPECT_EQ(std::count(label->text.begin(), label->text.end(), '\n') + 1, static_cast<long>(ConsoleOverlay::kVisibleLines));
  const RenderedText* rendered = label->Rendered(static_cast<float>(app.Device()->Height()) / 1080.0f);
  ASSERT_NE(rendered, nullptr);
  EXPECT_GE(rendered->y, 0);  // no ink above the box, where the panel would cut it
}

}  // namespace
}  // namespace Engine
