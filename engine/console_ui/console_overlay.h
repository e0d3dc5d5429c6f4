// ConsoleOverlay: the debug console drawn over every scene — a dark translucent panel across the
// top with the last replies and the line being typed. It sits on a persistent root node with a
// canvas above everything (the scene fader included) and starts hidden. While shown it takes every
// key and all text input; the back key closes it and must not reach the scene as well, so whoever
// acts on the back key checks TookBackKey() in the same frame. Made by ConsoleOverlayRouter, which
// only does so in debug builds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/console_ui/console_line_editor.h"
#include "engine/console_ui/console_transcript.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

union SDL_Event;

namespace Engine {

class Node;
class Text;

class ConsoleOverlay : public Component {
 public:
  static constexpr const char* kNodeName = "DebugConsole";
  static constexpr int kSortingOrder = 32000;  // above the scene fader (30000)
  static constexpr std::size_t kVisibleLines = 10;  // as many as the panel holds
  static constexpr const char* kCursor = "_";

  // A hidden overlay on a new persistent root node of the current runtime.
  static ConsoleOverlay* Create();
  // F1 or the key left of "1" (grave / backquote), pressed without Ctrl, Alt or the system key.
  static bool IsToggleKey(const SDL_Event& event);
  // True during the frame in which an overlay closed itself on the back key.
  static bool TookBackKey();

  void Open();
  void Close();
  bool IsOpen() const;

  // One SDL event from the host; true when the overlay used it. While hidden it only answers the
  // toggle key; while shown it keeps every key and text event.
  bool HandleEvent(const SDL_Event& event);
  // Runs a line through the shared debug console as if typed and Enter pressed; blank lines do
  // nothing.
  void Submit(const std::string& line);

  const ConsoleLineEditor& Editor() const { return editor; }
  const ConsoleTranscript& Transcript() const { return transcript; }
  // What the two labels show now.
  std::string InputLabelText() const;
  std::string TranscriptLabelText() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Build();
  void Refresh();
  void OnKey(Key key);
  bool HandleKey(const SDL_Event& event);
  void SetTextInput(bool on);

  ConsoleLineEditor editor;
  ConsoleTranscript transcript;
  Ref<Node> panel;
  Ref<Text> inputLabel;
  Ref<Text> transcriptLabel;
  bool listensForBack = false;
  // The grave key also types its character right after its key event; that one is not input.
  bool dropToggleText = false;
  std::uint64_t backTakenFrame = ~std::uint64_t{0};  // never
};

}  // namespace Engine
