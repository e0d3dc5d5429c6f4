// FakeDialogs: records every dialog and answers it when the test says so; for tests of the app.
#pragma once
#include <deque>

#include "engine/platform/services/dialogs.h"

namespace Engine::Platform {

class FakeDialogs final : public Dialogs {
 public:
  struct Shown {
    DialogContent content;
    DialogCallback done;
  };

  void Show(DialogContent content, DialogCallback done) override {
    open.push_back({NormalizedDialog(std::move(content)), std::move(done)});
    ++shownCount;
  }
  // Answers the oldest open dialog; the callback runs at the next Poll, as on a device.
  bool Answer(DialogAnswer answer) {
    if (open.empty()) return false;
    answered.push_back({std::move(open.front()), answer});
    open.pop_front();
    return true;
  }
  void Poll() override {
    auto batch = std::move(answered);
    answered.clear();
    for (auto& [shown, answer] : batch) {
      if (shown.done) shown.done(answer);
    }
  }

  std::deque<Shown> open;
  int shownCount = 0;

 private:
  std::vector<std::pair<Shown, DialogAnswer>> answered;
};

}  // namespace Engine::Platform
