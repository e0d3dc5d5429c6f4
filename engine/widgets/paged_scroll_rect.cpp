/*
 * Places pages in numbered slots one pitch apart and moves the content until a chosen slot's
 * centre meets the viewport's centre. GoToPage, DragEnded and Settle choose the slot, StartSnap
 * records both ends of the movement, and Settle eases between them on later frames. When looping,
 * slot numbers run on without limit in both directions and PageOfSlot wraps them to pages.
 * PrepareLayout sizes the content from which slots are measured, so it has to run before slots are
 * read.
 */
#include "engine/widgets/paged_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/easing.h"
#include "engine/core/node.h"

namespace Engine {
namespace {

// A content this close to a page's position is at rest there.
constexpr float kAtRest = 0.5f;

// The index counts live, active children only, so it can differ from the child index: with A, an
// inactive B and C, page 1 is C.
template <class F>
void ForEachPage(const Node& content, F&& f) {
  int index = 0;
  for (int i = 0; i < content.ChildCount(); ++i) {
    Node* child = content.Child(i);
    if (child && !child->IsDestroyed() && child->ActiveSelf()) f(*child, index++);
  }
}

// The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 3) goes
// -1, 2, 2.
int Wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }

}  // namespace

PagedScrollRect::PagedScrollRect() {
  vertical = false;
  inertia = false;
}

int PagedScrollRect::PageCount() const {
  int count = 0;
  if (content) ForEachPage(*content, [&](Node&, int) { ++count; });
  return count;
}

float PagedScrollRect::Pitch() const {
  Rect v = ViewRect();
  float size = pageSize > 0 ? pageSize : (Horizontal() ? v.width : v.height);
  // The floor of 1 keeps CentreSlot from dividing by zero when the viewport has no size yet.
  return std::max(1.0f, size + pageSpacing);
}

// Room before the first page so that it, like the last, can sit in the viewport's centre.
float PagedScrollRect::Margin() const {
  Rect v = ViewRect();
  // Negative when the pitch exceeds the viewport: a view of 400 with pitch 420 gives -10, and slot
  // 0 is then centred at -10 + 210 = 200, the middle of the view.
  return ((Horizontal() ? v.width : v.height) - Pitch()) * 0.5f;
}

Vec2 PagedScrollRect::SlotCentreInContent(float slot) const {
  Rect r = content->Transform().GetRect();
  float along = Margin() + (slot + 0.5f) * Pitch();
  return Horizontal() ? Vec2{r.x + along, r.Center().y} : Vec2{r.Center().x, r.YMax() - along};
}

// The inverse of SlotCentreInContent: with margin 50 and pitch 400, a centre 650 along the content
// gives 600 / 400 - 0.5 = slot 1.
float PagedScrollRect::CentreSlot() const {
  Node* view = ViewNode();
  if (!view || !content) return 0;
  Vec2 centre = content->Transform().InverseTransformPoint(view->Transform().TransformPoint(ViewRect().Center()));
  Rect r = content->Transform().GetRect();
  float along = Horizontal() ? centre.x - r.x : r.YMax() - centre.y;
  return (along - Margin()) / Pitch() - 0.5f;
}

int PagedScrollRect::NearestSlot() const {
  int slot = static_cast<int>(std::lround(CentreSlot()));
  return loop ? slot : std::clamp(slot, 0, std::max(0, PageCount() - 1));
}

int PagedScrollRect::PageOfSlot(int slot) const {
  int count = PageCount();
  return loop ? Wrap(slot, count) : std::clamp(slot, 0, std::max(0, count - 1));
}

// Measures the gap between the slot and the viewport's centre where the content stands now, then
// adds it to the present position. The result holds only for the current layout.
Vec2 PagedScrollRect::PositionForSlot(int slot) const {
  Node* view = ViewNode();
  if (!view || !content) return ContentPosition();
  Vec2 slotInView = view->Transform().InverseTransformPoint(content->Transform().TransformPoint(SlotCentreInContent(static_cast<float>(slot))));
  return ContentPosition() + ViewToContent(ViewRect().Center() - slotInView);
}

void PagedScrollRect::PrepareLayout() {
  if (!content) return;
  if (loop) movementType = MovementType::Unrestricted;
  int count = PageCount();
  float pitch = Pitch();
  RectTransform& ct = content->Transform();
  float length = static_cast<float>(count) * pitch + 2 * Margin();
  ct.SetSizeWithCurrentAnchors(Horizontal() ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                               std::max(0.0f, length));
  // Read after the resize, because slots are measured from the content's edges, which the resize
  // can move.
  float centre = CentreSlot();
  ForEachPage(*content, [&](Node& page, int i) {
    // With 5 looping pages and the centre at slot 6.2, page 0 moves to slot 5 and page 3 to slot
    // 8, while page 4 stays at slot 4.
    float slot = static_cast<float>(i);
    // Looping: each page takes the copy of its slot nearest the centre, so pages wrap round.
    if (loop && count > 0) slot += static_cast<float>(count) * std::round((centre - slot) / static_cast<float>(count));
    RectTransform& t = page.Transform();
    Vec2 size = t.Size();
    // The local position is that of the pivot, so a page 300 wide with its pivot at the left edge
    // is set 150 left of the slot's centre.
    Vec2 pivotOffset{(t.Pivot().x - 0.5f) * size.x, (t.Pivot().y - 0.5f) * size.y};
    Vec2 local = SlotCentreInContent(slot) + pivotOffset;
    if (t.LocalPosition() != local) t.SetLocalPosition(local);
  });
}

void PagedScrollRect::Start() {
  PrepareLayout();
  // Until now LateUpdate reports no page, so listeners don't hear of one before the start page is
  // in place.
  started = true;
  GoToPage(startPage, false);
}

void PagedScrollRect::StartSnap(int slot) {
  snapping = true;
  snapTime = 0;
  snapFrom = ContentPosition();
  // The target is fixed for the whole snap. If the layout changes meanwhile, Settle finds the
  // content off its slot afterwards and snaps again.
  snapTo = PositionForSlot(slot);
  StopMovement();
}

void PagedScrollRect::UpdateCurrentPage() {
  if (PageCount() == 0) return;
  int page = PageOfSlot(NearestSlot());
  if (page == currentPage) return;
  currentPage = page;
  OnPageChanged.Raise(page);
}

void PagedScrollRect::GoToPage(int page, bool animated) {
  int count = PageCount();
  if (!content || count == 0) return;
  PrepareLayout();
  int from = NearestSlot();
  int slot;
  if (loop) {
    // Of 5 pages, going from 0 to 4 gives step 4, which is over half and becomes -1. With 4 pages
    // a step of 2 is a tie and goes forward.
    int step = Wrap(page - PageOfSlot(from), count);
    if (step > count / 2) step -= count;
    slot = from + step;
  } else {
    slot = std::clamp(page, 0, count - 1);
  }
  if (animated && started && snapDuration > 0) {
    if (PageOfSlot(slot) != currentPage) OnPageChangeStarted.Raise(currentPage);
    StartSnap(slot);
    return;
  }
  snapping = false;
  SetContentPosition(PositionForSlot(slot));
  StopMovement();
  // The jump moved the centre, so looping pages have to be placed again around it.
  PrepareLayout();
  UpdateCurrentPage();
}

void PagedScrollRect::Settle(float dt, Vec2) {
  StopMovement();
  if (!snapping && PageCount() > 0) {
    // Moved by code or left between pages: come to rest on the nearest one.
    int slot = NearestSlot();
    if ((PositionForSlot(slot) - ContentPosition()).Length() > kAtRest) StartSnap(slot);
  }
  if (snapping) {
    snapTime += dt;
    float t = snapDuration > 0 ? Mathf::Clamp01(snapTime / snapDuration) : 1.0f;
    SetContentPosition(Vec2::Lerp(snapFrom, snapTo, Easing::OutCubic(t)));
    if (t >= 1) {
      // Cleared before the events, so that a handler that calls GoToPage can start a new snap
      // without having it cancelled here.
      snapping = false;
      PrepareLayout();
      UpdateCurrentPage();
      OnPageChangeEnded.Raise(currentPage);
      return;
    }
  }
  PrepareLayout();
}

void PagedScrollRect::LateUpdate() {
  ScrollRect::LateUpdate();
  // Also while a finger drags the pages along.
  if (started) UpdateCurrentPage();
}

void PagedScrollRect::DragStarted() {
  snapping = false;
  dragStartSlot = NearestSlot();
  OnPageChangeStarted.Raise(currentPage);
}

void PagedScrollRect::DragEnded() {
  Vec2 v = Velocity();
  float speed = Horizontal() ? v.x : v.y;
  int slot = NearestSlot();
  // The swipe turns a page only if the drag has not already done so: from slot 2, a fast release
  // at 2.3 goes on to 3, and one at 2.6 is nearest to 3 anyway and stops there.
  if (std::fabs(speed) >= swipeSpeed && slot == dragStartSlot) {
    // Content moving left (or up, for a column) brings the next page in.
    bool next = Horizontal() ? speed < 0 : speed > 0;
    slot += next ? 1 : -1;
    if (!loop) slot = std::clamp(slot, 0, std::max(0, PageCount() - 1));
  }
  StartSnap(slot);
}

}  // namespace Engine
