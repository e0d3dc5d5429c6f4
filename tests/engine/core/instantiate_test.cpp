/*
 * Checks what Instantiate does to a tree of nodes: which references are redirected, which settings
 * are carried over, and when the copy receives its hooks. The fixture builds one source tree,
 * Piece, plus a Board outside it, so a Linker can hold refs that should follow the copy next to
 * refs that should not. Probes write hooks into a shared Journal, and tests empty it with Take
 * before the step they measure, so that a comparison covers that step alone. The last test leaves
 * the fixture and copies a node while the scene holding it is still being built.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "probe.h"

namespace Engine::CoreTest {
namespace {

// An interface a component implements; Refs may point at it.
class Counter {
 public:
  virtual ~Counter() = default;
  virtual int Count() const = 0;
};

// Counter is the second base, so a Counter pointer and a Component pointer to the same Score hold
// different addresses. That makes a Ref<Counter> a harder case to redirect than a Ref<Score>.
class Score : public Component, public Counter {
 public:
  int Count() const override { return points; }
  int points = 0;
};

// Every kind of reference a component keeps.
class Linker : public Component {
 public:
  Ref<Node> self;
  Ref<Node> inner;
  Ref<Node> outer;
  Ref<Score> innerScore;
  Ref<Component> outerScore;
  Ref<Counter> innerCounter;
  std::vector<Ref<Node>> list;
  std::map<std::string, Ref<Node>> byName;
  // Holds subscribers rather than plain data: the tests expect a copy to start with none, while
  // value beside it is carried over.
  Event<int> changed;
  int value = 0;
};

// The unique_ptr member removes the implicit copy constructor, which is what makes this component
// impossible to copy.
class Unclonable : public Component {
 public:
  Unclonable() : data(std::make_unique<int>(1)) {}

 private:
  std::unique_ptr<int> data;
};

// The journal is declared before the runtime and so is destroyed after it. Probes keep a raw
// pointer to the journal, so it has to outlive the nodes that the runtime owns.
class InstantiateTest : public ::testing::Test {
 protected:
  // Source tree:  Piece (Linker, Probe "piece") ─┬─ Face (Score 7)
  //                                               └─ Hidden (inactive, Probe "hidden")
  //               Board (Score 99), outside the source tree.
  void SetUp() override {
    board = Node::Create("Board");
    boardScore = board->AddComponent<Score>();
    boardScore->points = 99;
    piece = Node::Create("Piece");
    piece->SetTag("Piece");
    piece->SetLayer(5);
    face = Node::Create("Face", piece);
    face->AddComponent<Score>()->points = 7;
    hidden = Node::Create("Hidden", piece);
    // Switched off before its Probe is added, so the probe has not woken when a test starts. A
    // copy of Hidden can then be seen waking for the first time.
    hidden->SetActive(false);
    hidden->AddComponent<Probe>("hidden", journal);
    linker = piece->AddComponent<Linker>();
    linker->self = piece;
    linker->inner = face;
    linker->outer = board;
    linker->innerScore = face->GetComponent<Score>();
    linker->outerScore = boardScore;
    linker->innerCounter = face->GetComponent<Score>();
    // Mixes targets inside the tree, one outside it and an empty ref, with the source root at
    // index 3. A copy has to keep both the order and the empty entry.
    linker->list = {face, board, hidden, piece, nullptr};
    linker->byName = {{"face", face}, {"board", board}};
    linker->value = 42;
    linker->changed.Subscribe([](int) {});
    piece->AddComponent<Probe>("piece", journal);
    // Drops the hooks caused by building the tree, so the tests start from an empty journal.
    journal.Take();
  }

  Journal journal;
  Runtime runtime;
  Node* board = nullptr;
  Score* boardScore = nullptr;
  Node* piece = nullptr;
  Node* face = nullptr;
  Node* hidden = nullptr;
  Linker* linker = nullptr;
};

// The rule for refs: a target inside the copied tree is replaced by its counterpart in the copy,
// and any other target stays as it was. It is checked for nodes, components, an interface, a
// vector and map values.
TEST_F(InstantiateTest, RefsInsideTheCopyPointAtTheCopyAndOthersAreKept) {
  Node* copy = Instantiate(piece);
  ASSERT_NE(copy, nullptr);
  auto* l = copy->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  Node* copyFace = copy->Find("Face");
  Node* copyHidden = copy->Find("Hidden");
  ASSERT_NE(copyFace, nullptr);
  ASSERT_NE(copyHidden, nullptr);

  EXPECT_EQ(l->self.Get(), copy);
  EXPECT_EQ(l->inner.Get(), copyFace);
  EXPECT_EQ(l->outer.Get(), board);
  EXPECT_EQ(l->innerScore.Get(), copyFace->GetComponent<Score>());
  // Board is not below Piece, so the copy shares the very same Score (99) with the source instead
  // of getting one of its own.
  EXPECT_EQ(l->outerScore.Get(), boardScore);
  EXPECT_EQ(l->innerCounter.Get(), static_cast<Counter*>(copyFace->GetComponent<Score>()));
  EXPECT_EQ(l->list, (std::vector<Ref<Node>>{copyFace, board, copyHidden, copy, nullptr}));
  EXPECT_EQ(l->byName["face"].Get(), copyFace);
  EXPECT_EQ(l->byName["board"].Get(), board);
  EXPECT_EQ(l->value, 42);
  // The source has one subscriber and the copy none. A handler carried over would let an event of
  // the copy call code that was registered for the source.
  EXPECT_EQ(l->changed.Count(), 0u);
  EXPECT_EQ(copyFace->GetComponent<Score>()->points, 7);

  // The source is untouched.
  EXPECT_EQ(linker->self.Get(), piece);
  EXPECT_EQ(linker->inner.Get(), face);
  EXPECT_EQ(linker->list[3].Get(), piece);
  // Copying must not take the subscription away from the source either.
  EXPECT_EQ(linker->changed.Count(), 1u);
}

TEST_F(InstantiateTest, TheCopyKeepsNamesFlagsOrderAndPlacement) {
  piece->Transform().SetAnchoredPosition({30, 40});
  piece->Transform().SetLocalRotation(20);
  piece->Transform().SetLocalScale(Vec3{2, 3, 1});
  face->Transform().SetAnchors({0, 1}, {0, 1});
  face->Transform().SetPivot({0, 1});
  face->Transform().SetSizeDelta({50, 60});
  Node* copy = Instantiate(piece);

  EXPECT_EQ(copy->Name(), "Piece");
  EXPECT_EQ(copy->Tag(), "Piece");
  EXPECT_EQ(copy->Layer(), 5);
  ASSERT_EQ(copy->ChildCount(), 2);
  EXPECT_EQ(copy->Child(0)->Name(), "Face");
  EXPECT_EQ(copy->Child(1)->Name(), "Hidden");
  EXPECT_TRUE(copy->Child(0)->ActiveSelf());
  EXPECT_FALSE(copy->Child(1)->ActiveSelf());
  EXPECT_EQ(copy->Parent(), nullptr);
  // A copy made without a parent goes after the existing roots: Board is 0, Piece is 1, the copy
  // is 2.
  EXPECT_EQ(copy->SiblingIndex(), 2);
  EXPECT_EQ(copy->Transform().AnchoredPosition(), (Vec2{30, 40}));
  EXPECT_FLOAT_EQ(copy->Transform().LocalRotation(), 20);
  EXPECT_EQ(copy->Transform().LocalScale(), (Vec3{2, 3, 1}));
  const RectTransform& f = copy->Child(0)->Transform();
  EXPECT_EQ(f.AnchorMin(), (Vec2{0, 1}));
  EXPECT_EQ(f.Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(f.SizeDelta(), (Vec2{50, 60}));
}

// The third argument chooses which placement survives. Without it the local numbers are taken over
// and the copy lands elsewhere in the world; with true the world placement stays and the local
// numbers have to change.
TEST_F(InstantiateTest, UnderAParentTheLocalOrTheWorldPlacementIsKept) {
  piece->Transform().SetAnchoredPosition({100, 0});
  piece->Transform().SetLocalRotation(30);
  Node* turned = Node::Create("Turned");
  turned->Transform().SetAnchoredPosition({-50, 20});
  turned->Transform().SetLocalRotation(90);
  turned->Transform().SetLocalScale(2);

  Node* local = Instantiate(piece, turned);
  EXPECT_EQ(local->Parent(), turned);
  EXPECT_EQ(local->Transform().AnchoredPosition(), (Vec2{100, 0}));
  EXPECT_FLOAT_EQ(local->Transform().LocalRotation(), 30);

  // Worked through: the offset from Turned is (100, 0) - (-50, 20) = (150, -20). Turned back by 90
  // degrees it is (-20, -150), and halved for the scale of 2 it gives a local position of (-10,
  // -75). The local rotation becomes 30 - 90 = -60 and the local scale 0.5.
  Node* world = Instantiate(piece, turned, true);
  Vec2 p = world->Transform().Position();
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  EXPECT_NEAR(world->Transform().Rotation(), 30, 1e-3);
  EXPECT_NEAR(world->Transform().LossyScale().x, 1, 1e-5);
}

TEST_F(InstantiateTest, TheCopyWakesAsAWholeAndStartsInTheNextFrame) {
  // Lets the source receive its own Start now. Otherwise the frame run after copying would log
  // piece.Start twice, and the two could not be told apart because both probes share a label.
  runtime.RunFrame(1.0f / 60.0f);
  journal.Take();
  // The actions are set on the source's probes, yet they are expected to run in the copy: a
  // Probe's action map is copied along with its label and journal pointer.
  hidden->GetComponent<Probe>()->On(Hook::Awake, [](Probe& p) {
    p.Note(p.GetNode()->Parent()->GetComponent<Linker>()->inner ? "sees the copied tree" : "sees nothing");
  });
  piece->GetComponent<Probe>()->On(Hook::Awake, [](Probe& p) {
    Linker* l = p.GetNode()->GetComponent<Linker>();
    p.Note(l && l->self.Get() == p.GetNode() ? "refs already point at the copy" : "refs not yet remapped");
  });
  Node* copy = Instantiate(piece);
  // Fire writes the hook name before it runs the action, so the note follows Awake. Nothing from
  // Hidden appears, because its copy is inactive too.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"piece.Awake", "piece.refs already point at the copy",
                                                      "piece.OnEnable"}));
  runtime.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"piece.Start"}));
  // Hidden's copy wakes on its first activation, long after Instantiate returned, and must still
  // find the copied Linker on its parent.
  copy->Find("Hidden")->SetActive(true);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"hidden.Awake", "hidden.sees the copied tree",
                                                      "hidden.OnEnable"}));
}

TEST_F(InstantiateTest, AnInactiveSourceGivesAnInactiveCopyWithoutHooks) {
  piece->SetActive(false);
  journal.Take();
  Node* copy = Instantiate(piece);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(journal.Take().empty());
  copy->SetActive(true);
  // Start is absent because no frame runs after the activation.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"piece.Awake", "piece.OnEnable"}));
}

// The new parent lies inside the tree being copied, so a copy that walked the live tree while
// adding to it could meet itself. The source must be taken as it stood before the call.
TEST_F(InstantiateTest, ACopyMadeUnderItsOwnSourceCopiesTheOriginalTreeOnly) {
  Node* copy = Instantiate(piece, piece);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), piece);
  EXPECT_EQ(piece->ChildCount(), 3);
  // Piece now has Face, Hidden and the copy, which makes 3, but the copy has just the 2 children
  // that existed beforehand.
  EXPECT_EQ(copy->ChildCount(), 2);
  EXPECT_EQ(copy->GetComponent<Linker>()->self.Get(), copy);
  Node* deeper = Instantiate(piece, face);
  EXPECT_EQ(deeper->Parent(), face);
  EXPECT_EQ(deeper->ChildCount(), 3);  // Face, Hidden and the first copy
  // The real Face has just gained deeper as a child, while the Face inside deeper must not contain
  // it.
  EXPECT_EQ(deeper->Find("Face")->ChildCount(), 0);
}

TEST_F(InstantiateTest, ComponentsThatCannotBeCopiedAreLeftOutWithAWarning) {
  LogCapture log;
  piece->AddComponent<Unclonable>();
  Node* copy = Instantiate(piece);
  EXPECT_EQ(copy->GetComponent<Unclonable>(), nullptr);
  EXPECT_NE(copy->GetComponent<Linker>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unclonable"));
}

TEST_F(InstantiateTest, AGoneSourceGivesNothingAndAWarning) {
  LogCapture log;
  EXPECT_EQ(Instantiate(nullptr), nullptr);
  DestroyImmediate(piece);
  // No frame has run since the destroy, so the pointer still refers to allocated memory. The call
  // has to notice the destroyed state by itself, not just a null.
  EXPECT_EQ(Instantiate(piece), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// A template built with the scene and copied many times by the same build: the template's own
// components must wake with the scene like every copy.
TEST(InstantiateInABuild, ManyCopiesOfATemplateAllWake) {
  Journal journal;
  Runtime runtime;
  constexpr int kCopies = 20;
  // The builder captures the local journal by reference and stays in the registry, which is why
  // the test ends by clearing it.
  SceneRegistry::Register({"Grid",
                           [&journal](Scene&) {
                             Node* grid = Node::Create("Grid");
                             Node* cell = Node::Create("Cell", grid);
                             cell->AddComponent<Probe>("cell", journal);
                             auto* l = cell->AddComponent<Linker>();
                             l->self = cell;
                             l->outer = grid;
                             // The template is itself a child of the node that receives the
                             // copies, and the build is still running while they are made.
                             for (int i = 0; i < kCopies; ++i) Instantiate(cell, grid);
                           },
                           nullptr});
  runtime.Scenes().LoadScene("Grid");
  runtime.RunFrame(1.0f / 60.0f);
  Node* grid = runtime.Scenes().ActiveScene()->FindRoot("Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->ChildCount(), kCopies + 1);
  // The 20 copies plus the template itself give 21. A template left asleep would show up here as
  // 20.
  EXPECT_EQ(journal.Count("cell.Awake"), kCopies + 1);
  EXPECT_EQ(journal.Count("cell.OnEnable"), kCopies + 1);
  // Child 0 is the template, so the loop also proves that copying did not redirect the template's
  // own refs.
  for (int i = 0; i < grid->ChildCount(); ++i) {
    auto* l = grid->Child(i)->GetComponent<Linker>();
    EXPECT_EQ(l->self.Get(), grid->Child(i));
    EXPECT_EQ(l->outer.Get(), grid);
  }
  SceneRegistry::Clear();
}

}  // namespace
}  // namespace Engine::CoreTest
