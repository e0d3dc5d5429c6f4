/*
 * Makes one page look like another and back again by working on the node named Picture under it.
 * ShowCopy and ShowOwn both drop the earlier copy first, so repeated calls do not pile up art.
 */
#include "minigames/spot_the_difference/page_picture.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::SpotTheDifference {

Engine::Node* PagePicture::Art(const Engine::Node* page) {
  Engine::Node* picture = page ? page->Find(kPicture) : nullptr;
  return picture ? picture->Find(kArt) : nullptr;
}

void PagePicture::DropCopy(Engine::Node* picture) {
  if (Engine::Node* old = picture->Find(kArtCopy)) {
    // Renamed and hidden at once: the deferred destroy would leave it drawn for this frame.
    old->SetName("");
    old->SetActive(false);
    Engine::Destroy(old);
  }
}

void PagePicture::ShowCopy(Engine::Image* to, const Engine::Image* from) {
  if (!to || !from) return;
  to->sprite = from->sprite;
  // Without a sprite there is no native size to take, so the source's current size is used.
  if (to->sprite) {
    to->SetNativeSize();
  } else {
    to->Transform().SetSizeDelta(from->Transform().Size());
  }
  Engine::Node* picture = to->GetNode()->Find(kPicture);
  if (!picture) return;
  DropCopy(picture);
  // Own art is hidden even when the source has none to copy, otherwise the page's old objects
  // would lie over the borrowed background.
  if (Engine::Node* own = picture->Find(kArt)) own->SetActive(false);
  if (Engine::Node* art = Art(from->GetNode())) {
    Engine::Node* copy = Engine::Instantiate(art, picture, false);
    copy->SetName(kArtCopy);
    copy->SetActive(true);
  }
}

void PagePicture::ShowOwn(Engine::Node* page) {
  Engine::Node* picture = page ? page->Find(kPicture) : nullptr;
  if (!picture) return;
  DropCopy(picture);
  if (Engine::Node* own = picture->Find(kArt)) own->SetActive(true);
}

}  // namespace Pebblix::Minigames::SpotTheDifference
