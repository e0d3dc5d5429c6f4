// Ray casts to the top-most target: overlapping graphics, flags, canvas groups, masks, canvas
// sorting and the ray casters plugged in from outside.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/input/input_fixture.h"

namespace Engine::InputTesting {
namespace {

class HitTest : public InputFixture {
 public:
  // Creation order is drawing order, later siblings above. Back spans -540..540 both ways and
  // catches points that miss A and B, while y 600 is off all three. A and B both cover y
  // -150..150.
  HitTest() {
    Target("Back", nullptr, {}, 1080);
    Target("A", nullptr, {0, 0}, 300);    // x -150..150
    Target("B", nullptr, {100, 0}, 300);  // x -50..250, drawn above A
  }
  Node* Named(const char* name) const { return canvas->Find(name); }
  // Moves B under a new mask node covering x from `left` to `right`.
  Node* Mask(Node* parent, const char* name, float left, float right) {
    Node* mask = Node::Create(name, parent);
    // Anchored positions count from the parent's centre, so a nested mask has to subtract it. M1
    // over -200..100 is centred at -50; M2 over 50..300 is centred at 175 and gets the offset 225.
    // Together they leave x 50..100 visible: 75 is inside, 120 is not.
    Vec2 parentCentre = parent == canvas ? Vec2{} : parent->Transform().Position();
    mask->Transform().SetAnchoredPosition(Vec2{(left + right) * 0.5f, 0} - parentCentre);
    mask->Transform().SetSizeDelta({right - left, 300});
    mask->AddComponent<RectMask>();
    return mask;
  }
  // The cases count on B staying where it was, x -50..250, whatever its new parent; the point x 75
  // under M2 would miss it otherwise.
  void Reparent(Node* node, Node* parent) { node->SetParent(parent, true); }
};

struct Case {
  const char* name;
  // Empty when the scene is to stay as the constructor built it.
  std::function<void(HitTest&)> setup;
  Vec2 point;
  const char* expected;  // nullptr: nothing
};

// Most points lie in both A and B, so the answer "B" means B was hit and "A" that it was skipped.
// Turned by 45 degrees about (100, 0), B's corner points along the axes: (220, 120) is about 170
// from the centre along B's own side direction, beyond its half size of 150, while (100, 180)
// comes to about 127 on both of B's axes and is inside, though the unturned square would miss it.
const Case kCases[] = {
    {"later sibling is on top", nullptr, {0, 0}, "B"},
    {"only the lower one there", nullptr, {-100, 0}, "A"},
    {"background elsewhere", nullptr, {-400, 0}, "Back"},
    {"off every rect", nullptr, {0, 600}, nullptr},
    {"not a ray-cast target", [](HitTest& t) { t.Named("B")->GetComponent<Image>()->raycastTarget = false; }, {0, 0}, "A"},
    {"disabled graphic", [](HitTest& t) { t.Named("B")->GetComponent<Image>()->SetEnabled(false); }, {0, 0}, "A"},
    {"inactive node", [](HitTest& t) { t.Named("B")->SetActive(false); }, {0, 0}, "A"},
    {"invisible still hit", [](HitTest& t) { t.Named("B")->GetComponent<Image>()->color.a = 0; }, {0, 0}, "B"},
    {"group lets rays through",
     [](HitTest& t) { t.Named("B")->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, {0, 0}, "A"},
    {"group alpha 0 still blocks", [](HitTest& t) { t.Named("B")->AddComponent<CanvasGroup>()->alpha = 0; }, {0, 0}, "B"},
    {"group above lets rays through",
     [](HitTest& t) {
       // The group sits on a parent without any graphic, so the flag has to be looked up through
       // B's ancestors.
       Node* group = Node::Create("Group", t.canvas);
       group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       t.Reparent(t.Named("B"), group);
     },
     {0, 0}, "A"},
    {"inner group ignoring its parents blocks again",
     [](HitTest& t) {
       Node* outer = Node::Create("Outer", t.canvas);
       outer->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       Node* inner = Node::Create("Inner", outer);
       // Stops the lookup here: Outer's blocksRaycasts is not asked, and Inner's own is left at
       // its default, which blocks.
       inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       t.Reparent(t.Named("B"), inner);
     },
     {0, 0}, "B"},
    {"disabled group has no effect",
     [](HitTest& t) {
       auto* group = t.Named("B")->AddComponent<CanvasGroup>();
       group->blocksRaycasts = false;
       // The flag stays false but a disabled group is not counted, so B is hit as if it had none.
       group->SetEnabled(false);
     },
     {0, 0}, "B"},
    {"outside its mask",
     [](HitTest& t) { t.Reparent(t.Named("B"), t.Mask(t.canvas, "M", 0, 50)); }, {120, 0}, "A"},
    {"inside its mask", [](HitTest& t) { t.Reparent(t.Named("B"), t.Mask(t.canvas, "M", 0, 50)); }, {25, 0}, "B"},
    {"nested masks intersect",
     [](HitTest& t) { t.Reparent(t.Named("B"), t.Mask(t.Mask(t.canvas, "M1", -200, 100), "M2", 50, 300)); },
     {120, 0}, "A"},
    {"inside both masks",
     [](HitTest& t) { t.Reparent(t.Named("B"), t.Mask(t.Mask(t.canvas, "M1", -200, 100), "M2", 50, 300)); },
     {75, 0}, "B"},
    {"overlay canvas sorts above, made first or not",
     [](HitTest&) {
       Node* overlay = Node::Create("Overlay");
       // First among the root nodes, so sibling order alone would put it below the other canvas;
       // the sorting order of 10 has to win.
       overlay->SetSiblingIndex(0);
       overlay->AddComponent<Canvas>()->sortingOrder = 10;
       Node* shade = Node::Create("Shade", overlay);
       shade->Transform().SetSizeDelta({100, 100});
       shade->AddComponent<Image>();
     },
     {0, 0}, "Shade"},
    {"rotated rect", [](HitTest& t) { t.Named("B")->Transform().SetLocalRotation(45); }, {220, 120}, "Back"},
    {"rotated rect inside", [](HitTest& t) { t.Named("B")->Transform().SetLocalRotation(45); }, {100, 180}, "B"},
    {"collapsed scale", [](HitTest& t) { t.Named("B")->Transform().SetLocalScale({0, 1, 1}); }, {0, 0}, "A"},
    {"collider drawn later wins at equal priority",
     [](HitTest& t) {
       // Created last, so it is drawn after B. The node has no graphic, and the ray caster reports
       // it for any point; the node serves to place the hit in the drawing order.
       Node* collider = Node::Create("Collider", t.canvas);
       t.events->AddRaycaster(0, [collider](Vec2) { return std::optional<RaycastHit>(RaycastHit{collider}); });
     },
     {0, 0}, "Collider"},
    {"collider drawn earlier loses at equal priority",
     [](HitTest& t) {
       Node* collider = Node::Create("Collider", t.canvas);
       // Moved before Back, hence drawn below B, which wins while both have priority 0.
       collider->SetSiblingIndex(0);
       t.events->AddRaycaster(0, [collider](Vec2) { return std::optional<RaycastHit>(RaycastHit{collider}); });
     },
     {0, 0}, "B"},
    {"higher priority wins whatever the order",
     [](HitTest& t) {
       Node* collider = Node::Create("Collider", t.canvas);
       collider->SetSiblingIndex(0);
       // Same place in the order as in the case before; priority 1 is compared ahead of drawing
       // order.
       t.events->AddRaycaster(1, [collider](Vec2) { return std::optional<RaycastHit>(RaycastHit{collider}); });
     },
     {0, 0}, "Collider"},
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Adds the parameter apart from HitTest, so that the plain TEST_F tests below can use the same
// scene without one.
class HitTestCases : public HitTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HitTestCases, FindsTopMost) {
  // No frame runs between the setup and the ray cast, so changes to flags, parents and order must
  // take effect at once.
  if (GetParam().setup) GetParam().setup(*this);
  Node* hit = HitAt(GetParam().point);
  if (!GetParam().expected) {
    // The message is evaluated only when the check fails, and then hit is not null.
    EXPECT_EQ(hit, nullptr) << hit->Path();
  } else {
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), GetParam().expected);
  }
}

// Test names may hold only letters, digits and underscores, so "off every rect" becomes
// off_every_rect. Names must stay distinct after that. The cast is needed because std::isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Scenes, HitTestCases, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// A group that is not interactable keeps its own subtree from handling, but the press still
// stops there and bubbles on to handlers outside it.
TEST_F(HitTest, NonInteractableGroupPassesEventsToHandlersOutside) {
  Node* scroll = Named("A");
  scroll->AddComponent<DragLog>();
  Node* item = Target("Item", scroll, {}, 100);
  item->AddComponent<PressLog>();
  auto* group = item->AddComponent<CanvasGroup>();
  group->interactable = false;
  Vec2 at = ScreenOf({-100, 0});
  // Moves Item to x -150..-50 inside A, with the press point at its centre; in the middle of A it
  // would lie under B, which starts at x -50.
  item->Transform().SetAnchoredPosition({-100, 0});
  events->InjectPointerDown(0, at);
  events->InjectPointerUp(0, at);
  Frame();
  // Item's down, up and click are all held back, while A above the group still gets its init from
  // the same press.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 A:init"}));
  // The log is shared and keeps growing, so the second half needs an empty one.
  EventLog().clear();
  group->interactable = true;
  events->InjectPointerDown(0, at);
  events->InjectPointerUp(0, at);
  Frame();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 Item:down", "0 A:init", "0 Item:up", "0 Item:click"}));
}

TEST_F(HitTest, DisabledHandlerIsPassedOver) {
  Node* item = Target("Item", Named("A"), {-100, 0}, 100);
  Named("A")->AddComponent<ClickLog>();
  // Item's image is still hit; only its handler is disabled, so the search for a click handler
  // goes on to the parent, A.
  item->AddComponent<ClickLog>()->SetEnabled(false);
  Vec2 at = ScreenOf({-100, 0});
  events->InjectPointerDown(0, at);
  events->InjectPointerUp(0, at);
  Frame();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"0 A:click"}));
}

}  // namespace
}  // namespace Engine::InputTesting
