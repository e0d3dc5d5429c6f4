/*
 * Builds a console panel at the top of the screen and drives it from SDL events. HandleEvent opens
 * it on a toggle key and, while it is open, passes text and keys to the line editor, the
 * transcript or the debug console, returning true for the events it uses up. The labels hold
 * copies of that state, so a change shows once Refresh has run. The panel node's active flag is
 * the sole record of being open. The back key can also arrive through the event system, in OnKey.
 */
#include "engine/console_ui/console_overlay.h"

#include <SDL.h>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/event_system.h"
#include "engine/platform/services/debug_console.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// Canvas units (the canvas is 1080 high).
constexpr float kPanelHeight = 600;
constexpr float kMargin = 24;
constexpr float kInputHeight = 64;
constexpr float kFontSize = 30;
const Color kPanelColor{0.04f, 0.04f, 0.07f, 0.86f};
const Color kInputBarColor{1, 1, 1, 0.12f};
const Color kTranscriptColor{0.92f, 0.92f, 0.92f, 1};

Ref<ConsoleOverlay>& LastMade() {
  static Ref<ConsoleOverlay> overlay;
  return overlay;
}

Text* MakeLabel(Node* parent, const std::string& name, TextVerticalAlignment vertical, Color color) {
  Node* node = Node::Create(name, parent);
  node->Transform().Stretch();
  auto* label = node->AddComponent<Text>();
  label->fontSize = kFontSize;
  label->color = color;
  label->wrap = false;
  label->horizontalAlignment = TextHorizontalAlignment::Left;
  label->verticalAlignment = vertical;
  label->direction = TextDirection::LeftToRight;
  label->raycastTarget = false;
  return label;
}

}  // namespace

// The root survives scene changes and has its own canvas. LastMade is set so that the static
// TookBackKey can find the overlay; a later Create replaces it.
ConsoleOverlay* ConsoleOverlay::Create() {
  Node* root = Node::Create(kNodeName);
  DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* overlay = root->AddComponent<ConsoleOverlay>();
  overlay->Build();
  LastMade() = overlay;
  return overlay;
}

void ConsoleOverlay::Build() {
  Node* panelNode = Node::Create("Panel", GetNode());
  RectTransform& panelRect = panelNode->Transform();
  // Anchored along the top edge with the pivot there too, so the panel spans the full width and
  // hangs down 600 units.
  panelRect.SetAnchors({0, 1}, {1, 1});
  panelRect.SetPivot({0.5f, 1});
  panelRect.SetAnchoredPosition({0, 0});
  panelRect.SetSizeDelta({0, kPanelHeight});
  // A ray-cast target, so taps on the console do not reach the game below it.
  panelNode->AddComponent<Image>()->color = kPanelColor;
  panelNode->AddComponent<RectMask>();

  Text* log = MakeLabel(panelNode, "Transcript", TextVerticalAlignment::Bottom, kTranscriptColor);
  // Bottom-aligned: lines taller than expected push out of the top, never over the input bar.
  float top = kMargin / 2, bottom = kInputHeight + kMargin / 2;
  // With top 12 and bottom 76, the label is 88 shorter than the panel and its centre moves up 32.
  // In a 600-high panel it is 512 high, from 76 above the bottom to 12 below the top.
  log->Transform().SetSizeDelta({-2 * kMargin, -(top + bottom)});
  log->Transform().SetAnchoredPosition({0, (bottom - top) / 2});

  Node* bar = Node::Create("InputBar", panelNode);
  bar->Transform().SetAnchors({0, 0}, {1, 0});
  bar->Transform().SetPivot({0.5f, 0});
  bar->Transform().SetAnchoredPosition({0, 0});
  bar->Transform().SetSizeDelta({0, kInputHeight});
  bar->AddComponent<Image>()->color = kInputBarColor;
  // Clips a line wider than the bar.
  bar->AddComponent<RectMask>();
  Text* input = MakeLabel(bar, "Input", TextVerticalAlignment::Middle, Color::White());
  input->Transform().SetSizeDelta({-2 * kMargin, 0});

  panel = panelNode;
  inputLabel = input;
  transcriptLabel = log;
  // Starts closed. Refresh still fills in the prompt, and skips measuring the line because IsOpen
  // is false.
  panelNode->SetActive(false);
  Refresh();
}

void ConsoleOverlay::Awake() {
  // The back key reaches the overlay through the event system, in the frame the scene would see
  // it, so both agree on who used it.
  if (EventSystem* events = EventSystem::Current()) {
    events->OnKeyDownEvent.Subscribe(this, [this](Key key) { OnKey(key); });
    listensForBack = true;
  }
}

void ConsoleOverlay::OnDestroy() {
  if (IsOpen()) SetTextInput(false);
}

// Key repeats are ignored so that holding the key does not flip the console open and shut, and
// combinations with Ctrl, Alt or GUI are left alone. The scancode test accepts the key in the
// grave position on layouts where it gives another character.
bool ConsoleOverlay::IsToggleKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  if (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
  return event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_BACKQUOTE ||
         event.key.keysym.scancode == SDL_SCANCODE_GRAVE;
}

// True just for the frame in which OnKey closed the console, so other users of the back key can
// tell that this press is spent.
bool ConsoleOverlay::TookBackKey() {
  ConsoleOverlay* overlay = LastMade().Get();
  return overlay && overlay->backTakenFrame == Time::FrameCount();
}

bool ConsoleOverlay::IsOpen() const {
  Node* node = panel.Get();
  return node && node->ActiveSelf();
}

void ConsoleOverlay::Open() {
  Node* node = panel.Get();
  if (!node || node->ActiveSelf()) return;
  node->SetActive(true);
  SetTextInput(true);
  Refresh();
}

void ConsoleOverlay::Close() {
  Node* node = panel.Get();
  if (!node || !node->ActiveSelf()) return;
  node->SetActive(false);
  dropToggleText = false;
  SetTextInput(false);
}

void ConsoleOverlay::SetTextInput(bool on) {
  // Headless runs have no video subsystem to type into.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void ConsoleOverlay::OnKey(Key key) {
  if (key != Key::Back || !IsOpen()) return;
  Close();
  backTakenFrame = Time::FrameCount();
}

bool ConsoleOverlay::HandleEvent(const SDL_Event& event) {
  if (!IsOpen()) {
    if (!IsToggleKey(event)) return false;
    Open();
    // A character key is followed by an SDL_TEXTINPUT event with its character, which would land
    // in the freshly opened line. F1 produces no text, so nothing is dropped after it.
    dropToggleText = event.key.keysym.sym != SDLK_F1;
    return true;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      return HandleKey(event);
    case SDL_KEYUP:
    // Used up without effect, so key releases and unfinished input-method text are not passed on
    // while the console is open.
    case SDL_TEXTEDITING:
      return true;
    case SDL_TEXTINPUT:
      if (dropToggleText) {
        dropToggleText = false;
      } else {
        editor.Insert(event.text.text);
        Refresh();
      }
      return true;
    default:
      return false;
  }
}

bool ConsoleOverlay::HandleKey(const SDL_Event& event) {
  // Another key press means the toggle's text is no longer due; if none came, the next character
  // typed must not be lost in its place.
  dropToggleText = false;
  // Tested before the editing keys, so the same key that opens the console closes it.
  if (IsToggleKey(event)) {
    Close();
    return true;
  }
  bool repeat = event.key.repeat != 0;
  switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      // With an event system the back key it queues closes the overlay (OnKey); without one
      // nothing else would.
      if (!listensForBack && !repeat) Close();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // A held Enter runs the line once.
      if (!repeat) Submit(editor.Submit());
      return true;
    case SDLK_BACKSPACE:
      editor.Backspace();
      break;
    case SDLK_UP:
      editor.RecallOlder();
      break;
    case SDLK_DOWN:
      editor.RecallNewer();
      break;
    case SDLK_PAGEUP:
      // Moves one line less than a page, so a line of the previous view stays visible for
      // orientation.
      transcript.Scroll(static_cast<int>(kVisibleLines) - 1, kVisibleLines);
      break;
    case SDLK_PAGEDOWN:
      transcript.Scroll(1 - static_cast<int>(kVisibleLines), kVisibleLines);
      break;
    default:
      // Character keys end here: their text comes separately as SDL_TEXTINPUT. They still count as
      // used.
      return true;
  }
  Refresh();
  return true;
}

void ConsoleOverlay::Submit(const std::string& line) {
  // A blank line is not executed or added to the transcript, but the editor has already emptied
  // itself, so the label needs a refresh.
  if (line.find_first_not_of(" \t") == std::string::npos) {
    Refresh();
    return;
  }
  std::string reply = Platform::DebugConsole::Shared().Execute(line);
  transcript.AddExchange(line, reply);
  Refresh();
}

std::string ConsoleOverlay::InputLabelText() const {
  Text* label = inputLabel.Get();
  return label ? label->text : std::string();
}

std::string ConsoleOverlay::TranscriptLabelText() const {
  Text* label = transcriptLabel.Get();
  return label ? label->text : std::string();
}

// Rewrites both labels from the transcript and the editor. Call it after changing either; a label
// that no longer exists is skipped.
void ConsoleOverlay::Refresh() {
  if (Text* log = transcriptLabel.Get()) log->text = transcript.Visible(kVisibleLines);
  Text* input = inputLabel.Get();
  if (!input) return;
  input->text = std::string(ConsoleTranscript::kPrompt) + editor.Line() + kCursor;
  // A line wider than the bar keeps its end, where the typing is, in view.
  input->horizontalAlignment = TextHorizontalAlignment::Left;
  // Measured after the new text is set and from left alignment each time, so the label returns to
  // the left once the line fits again.
  if (IsOpen() && input->PreferredSize().x > input->Transform().Size().x) {
    input->horizontalAlignment = TextHorizontalAlignment::Right;
  }
}

}  // namespace Engine
