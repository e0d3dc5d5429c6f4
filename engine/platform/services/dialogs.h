// Dialogs: native message boxes with one, two or three buttons. The answer always arrives through
// the callback from Poll() on the main thread, never from inside Show, on every platform. Closing a
// dialog without choosing a button is its own answer (Closed), never mistaken for a button.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine::Platform {

enum class DialogAnswer { First, Second, Third, Closed };

using DialogCallback = std::function<void(DialogAnswer)>;

struct DialogContent {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // 1 to 3, in reading order; the first is the default
  std::string link;                  // opened by the platform when the first button is chosen
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // More than three buttons keep the first three; none gets a single "OK".
  virtual void Show(DialogContent content, DialogCallback done) = 0;
  // Delivers the answers of dialogs that closed; call once per frame.
  virtual void Poll() = 0;

  void ShowMessage(std::string title, std::string message, std::string button, DialogCallback done);
  void ShowChoice(std::string title, std::string message, std::string first, std::string second,
                  DialogCallback done);
  // First = rate (opens storeLink), Second = remind later, Third = no thanks.
  void ShowRate(std::string title, std::string message, std::string rate, std::string later,
                std::string never, std::string storeLink, DialogCallback done);
};

// Keeps DialogContent rules in one place for every implementation.
DialogContent NormalizedDialog(DialogContent content);

}  // namespace Engine::Platform
