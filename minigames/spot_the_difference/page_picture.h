// PagePicture: a page's picture is its background sprite plus its "Art" (the objects drawn on it),
// kept under the page's first child "Picture", below the spots. The turning page's faces and a
// page showing the next spread's picture carry a copy of another page's art in their own
// "Picture"; the copy holds images only, nothing that can be tapped.
#pragma once

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::SpotTheDifference {

class PagePicture {
 public:
  static constexpr const char* kPicture = "Picture";
  static constexpr const char* kArt = "Art";
  static constexpr const char* kArtCopy = "ArtCopy";

  // page/Picture/Art, nullptr when absent.
  static Engine::Node* Art(const Engine::Node* page);
  // `to` shows the background and art of `from` (its own art hidden), at the background's native
  // size.
  static void ShowCopy(Engine::Image* to, const Engine::Image* from);
  // `page` shows its own art again; the background is the caller's.
  static void ShowOwn(Engine::Node* page);

 private:
  static void DropCopy(Engine::Node* picture);
};

}  // namespace Pebblix::Minigames::SpotTheDifference
