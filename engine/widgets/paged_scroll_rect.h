// PagedScrollRect: a scroll view whose content's active children are pages in a row
// (horizontal) or a column going down (vertical), one page pitch apart, that always comes to
// rest with a page centred in the viewport. A release snaps to the nearest page, or to the next
// one in the swipe's direction when the release is fast. With `loop` the pages wrap round without
// end (movement is then unrestricted). It lays out its pages itself; horizontal wins when both
// axes are set.
//
// Events: OnPageChangeStarted(page left) when a drag or an animated GoToPage begins;
// OnPageChanged(page) whenever the page nearest the centre changes; OnPageChangeEnded(page) when
// a snap comes to rest.
#pragma once
#include "engine/widgets/scroll_rect.h"

namespace Engine {

class PagedScrollRect : public ScrollRect {
 public:
  bool loop = false;
  int startPage = 0;
  float pageSize = 0;       // pitch without spacing; 0: the viewport's size along the axis
  float pageSpacing = 0;
  float snapDuration = 0.3f;
  float swipeSpeed = 600;   // content units per second at release that turn the page

  Event<int> OnPageChangeStarted;
  Event<int> OnPageChanged;
  Event<int> OnPageChangeEnded;

  PagedScrollRect();

  int PageCount() const;
  int CurrentPage() const { return currentPage; }
  bool IsSnapping() const { return snapping; }
  // Out-of-range pages wrap when looping, else are clamped. Looping goes the shorter way round.
  void GoToPage(int page, bool animated = true);
  void NextPage(bool animated = true) { GoToPage(currentPage + 1, animated); }
  void PreviousPage(bool animated = true) { GoToPage(currentPage - 1, animated); }

 protected:
  void Start() override;
  void LateUpdate() override;
  void PrepareLayout() override;
  void Settle(float deltaSeconds, Vec2 offset) override;
  void DragStarted() override;
  void DragEnded() override;

 private:
  bool Horizontal() const { return horizontal || !vertical; }
  float Pitch() const;
  float Margin() const;
  // The slot (page index, not wrapped when looping) under the viewport's centre, fractional.
  float CentreSlot() const;
  int NearestSlot() const;
  int PageOfSlot(int slot) const;
  Vec2 SlotCentreInContent(float slot) const;
  Vec2 PositionForSlot(int slot) const;
  void StartSnap(int slot);
  void UpdateCurrentPage();

  int currentPage = 0;
  bool started = false;
  bool snapping = false;
  float snapTime = 0;
  Vec2 snapFrom;
  Vec2 snapTo;
  int dragStartSlot = 0;
};

}  // namespace Engine
