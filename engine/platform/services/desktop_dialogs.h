// DesktopDialogs: SDL message boxes. SDL_ShowMessageBox blocks the calling (main) thread until the
// user answers — acceptable on desktop, where the app is paused meanwhile anyway; the answer is
// still queued and delivered by Poll() so callers see the same order as on phones.
#pragma once
#include <functional>

#include "engine/platform/services/completion_queue.h"
#include "engine/platform/services/dialogs.h"

struct SDL_Window;

namespace Engine::Platform {

class UrlOpener;

// Shows one box and returns the chosen button index, kBoxClosed, or kBoxFailed.
using MessageBoxBackend = std::function<int(const DialogContent&)>;
inline constexpr int kBoxClosed = -1;
inline constexpr int kBoxFailed = -2;

// The real box through SDL; parent may be null.
int ShowSdlMessageBox(const DialogContent& content, SDL_Window* parent);

class DesktopDialogs final : public Dialogs {
 public:
  // links may be null (the rate link is then only logged); backend defaults to SDL.
  explicit DesktopDialogs(UrlOpener* links = nullptr, MessageBoxBackend backend = {});

  void SetParentWindow(SDL_Window* window) { parent = window; }
  void Show(DialogContent content, DialogCallback done) override;
  void Poll() override { answers.Drain(); }

 private:
  UrlOpener* links;
  MessageBoxBackend backend;
  SDL_Window* parent = nullptr;
  CompletionQueue answers;
};

}  // namespace Engine::Platform
