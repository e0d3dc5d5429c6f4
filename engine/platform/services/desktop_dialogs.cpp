#include "engine/platform/services/desktop_dialogs.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/services/url_opener.h"

namespace Engine::Platform {

int ShowSdlMessageBox(const DialogContent& content, SDL_Window* parent) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < content.buttons.size(); ++i) {
    SDL_MessageBoxButtonData button{};
    button.buttonid = static_cast<int>(i);
    button.text = content.buttons[i].c_str();
    // No button takes Escape: leaving the box must stay distinguishable from any choice.
    button.flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    buttons.push_back(button);
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = parent;
  data.title = content.title.c_str();
  data.message = content.message.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int chosen = kBoxClosed;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    Log::Warning(std::string("Dialogs: message box failed: ") + SDL_GetError());
    return kBoxFailed;
  }
  return chosen < 0 ? kBoxClosed : chosen;
}

DesktopDialogs::DesktopDialogs(UrlOpener* links_, MessageBoxBackend backend_)
    : links(links_), backend(std::move(backend_)) {}

void DesktopDialogs::Show(DialogContent content, DialogCallback done) {
  content = NormalizedDialog(std::move(content));
  int chosen = backend ? backend(content) : ShowSdlMessageBox(content, parent);
  DialogAnswer answer = DialogAnswer::Closed;
  if (chosen >= 0 && chosen < static_cast<int>(content.buttons.size())) {
    answer = static_cast<DialogAnswer>(chosen);
  } else if (chosen >= 0) {
    Log::Warning("Dialogs: unknown button " + std::to_string(chosen));
  }
  if (answer == DialogAnswer::First && !content.link.empty()) {
    if (links) {
      links->Open(content.link);
    } else {
      Log::Info("Dialogs: would open " + content.link);
    }
  }
  if (done) answers.Post([done = std::move(done), answer] { done(answer); });
}

}  // namespace Engine::Platform
