/*
 * Reduces the message, choice and rating helpers to one Show call, so an implementation only has
 * to supply Show, and holds the button-count rule that implementations share.
 */
#include "engine/platform/services/dialogs.h"

namespace Engine::Platform {

namespace {
constexpr std::size_t kMaxButtons = 3;
}

void Dialogs::ShowMessage(std::string title, std::string message, std::string button,
                          DialogCallback done) {
  // The empty last field is the link; only the rating dialog fills it.
  Show({std::move(title), std::move(message), {std::move(button)}, {}}, std::move(done));
}

void Dialogs::ShowChoice(std::string title, std::string message, std::string first,
                         std::string second, DialogCallback done) {
  Show({std::move(title), std::move(message), {std::move(first), std::move(second)}, {}},
       std::move(done));
}

void Dialogs::ShowRate(std::string title, std::string message, std::string rate, std::string later,
                       std::string never, std::string storeLink, DialogCallback done) {
  Show({std::move(title), std::move(message),
        {std::move(rate), std::move(later), std::move(never)}, std::move(storeLink)},
       std::move(done));
}

DialogContent NormalizedDialog(DialogContent content) {
  if (content.buttons.empty()) content.buttons.push_back("OK");
  // Extra labels are cut from the end, so A, B, C, D becomes A, B, C, matching the three button
  // values of DialogAnswer.
  if (content.buttons.size() > kMaxButtons) content.buttons.resize(kMaxButtons);
  return content;
}

}  // namespace Engine::Platform
