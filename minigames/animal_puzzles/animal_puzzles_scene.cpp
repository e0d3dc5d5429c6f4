/*
 * Builds the node tree of the jigsaw scene in code and registers it with its asset list. Build
 * creates the view and controller on the root, then the layers from back to front, and hands the
 * finished nodes to their fields. All four grids are made at once and left inactive; each cut
 * shape yields a silhouette in the picture and a loose piece at one of the ScatteredSpots. The
 * order of children matters, as it gives pieces and places their matching numbers.
 */
#include "minigames/animal_puzzles/animal_puzzles_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "minigames/animal_puzzles/animal_puzzles_clips.h"
#include "minigames/animal_puzzles/animal_puzzles_controller.h"
#include "minigames/animal_puzzles/animal_puzzles_view.h"
#include "minigames/animal_puzzles/difficulty_popup.h"
#include "minigames/animal_puzzles/jigsaw_cut.h"
#include "minigames/animal_puzzles/piece_picture.h"
#include "minigames/animal_puzzles/place.h"
#include "minigames/animal_puzzles/puzzle.h"
#include "minigames/popups/difficulty_popup_content.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::AnimalPuzzles {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::AnimalPuzzlesController;
using Scene::MinigameScene::AnimalPuzzlesView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "AnimalPuzzlesScene";
constexpr const char* kBackdrop = "Textures/backgrounds/meadow";
constexpr const char* kHand = "Textures/games/animalPuzzles/hand";
constexpr const char* kDifficultyIcon = "Textures/games/animalPuzzles/icon-difficulty";
constexpr const char* kDragStartClip = "Sounds/fx/drag-start";
constexpr const char* kDragEndClip = "Sounds/fx/drag-end";
constexpr const char* kSuccessClip = "Sounds/fx/success";
constexpr const char* kCompletedClip = "Sounds/fx/complete";
constexpr const char* kShuffleClip = "Sounds/fx/shuffle";

const Color kSky = Color::FromHex(0xBFE6F7);
const Color kBoard = Color::FromHex(0xFFFFFF, 0.85f);
const Color kSilhouette = Color::FromHex(0x1E2A44, 0.8f);
const Color kPieceShadow = Color(0, 0, 0, 0.3f);
const Color kTitleColor = Color::FromHex(0x2E5B3C);

constexpr float kPictureSize = 780;  // a 5×5 piece stays a 125-unit target at its 0.8 scale
constexpr Vec2 kPicturePosition{0, -40};
constexpr float kBoardMargin = 14;
// To the right and down, as y grows upward here: the title sits at 430.
constexpr Vec2 kShadowOffset{7, -9};
constexpr Vec2 kTitlePosition{0, 430};
constexpr Vec2 kTitleSize{1000, 110};
constexpr float kTitleFontSize = 80;
// The scattered spots: two bands beside the picture, within a 4:3 screen.
constexpr float kScreenHalfWidth = 720;
// Two limits on a band: kBandHalfHeight caps how far a piece's centre lies from the middle,
// kBandTop caps its upper edge.
constexpr float kBandHalfHeight = 330;
constexpr float kBandTop = 360;
// The grid size is added to this, so each size has its own cut and the scene passes the same seeds
// at every start.
constexpr std::uint32_t kCutSeed = 0x9e11;

// A piece's picture or plain shape on a node of its own that spans the shape's bounds, knobs
// included, at `offset` from its parent's centre.
PiecePicture* MakePieceImage(Node* parent, const std::string& name, const PieceShape& shape, Vec2 offset, Color color) {
  // Bounds grow from the first vertex, not from zero, so a shape lying wholly off the origin is
  // not stretched to include it. An empty shape gives a node of zero size at the offset.
  Vec2 low = shape.vertices.empty() ? Vec2{} : shape.vertices.front().position;
  Vec2 high = low;
  for (const Engine::MeshVertex& v : shape.vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
  }
  const Vec2 centre = (low + high) * 0.5f;
  Node* node = Content::MakeNode(parent, name, offset + centre, high - low);
  auto* image = node->AddComponent<PiecePicture>();
  std::vector<Engine::MeshVertex> vertices = shape.vertices;
  // Moves the mesh back by what the node was moved forward, so the shape stays where it was while
  // its node is centred on it. With x from -50 to 70 the node sits at 10 and is 120 wide, and the
  // vertex at 70 becomes 60.
  for (Engine::MeshVertex& v : vertices) v.position = v.position - centre;
  image->SetMesh(std::move(vertices), shape.indices);
  image->color = color;
  return image;
}

// Makes one place and one piece per shape, at the same index in both parents. The two nodes are
// one cell in size, 390 units for a 2x2 grid, without the knobs; the images below them span the
// knobs too.
void MakeGrid(Node* places, Node* pieces, int grid) {
  const std::vector<PieceShape> shapes = JigsawCut::Cut(grid, kPictureSize, kCutSeed + static_cast<std::uint32_t>(grid));
  const std::vector<Vec2> spots = ScatteredSpots(grid);
  const float cell = kPictureSize / static_cast<float>(grid);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const PieceShape& shape = shapes[i];
    const std::string number = std::to_string(i + 1);
    // Place n and piece n are the n-th children of their grids.
    Node* placeNode = Content::MakeNode(places, "Place" + number, kPicturePosition + shape.centre, {cell, cell});
    PiecePicture* silhouette = MakePieceImage(placeNode, "Shadow", shape, {0, 0}, kSilhouette);
    // The silhouette must not catch touches meant for a piece lying over it.
    silhouette->raycastTarget = false;
    placeNode->AddComponent<Place>()->shadowImage = silhouette;

    Node* pieceNode = Content::MakeNode(pieces, "Puzzle" + number, spots[i], {cell, cell});
    auto* puzzle = pieceNode->AddComponent<Puzzle>();
    // Made before the picture so that it lies beneath it. It ignores touches, or the offset rim
    // would act as part of the piece.
    PiecePicture* shadow = MakePieceImage(pieceNode, "Shadow", shape, kShadowOffset, kPieceShadow);
    shadow->raycastTarget = false;
    puzzle->image = MakePieceImage(pieceNode, "Picture", shape, {0, 0}, Color::White());
    puzzle->shadowImage = shadow;
  }
}

// The grids by level, counted from zero: index 0 is level 1, the 2x2 grid, and index 3 is level 4,
// the 5x5 grid.
struct Grids {
  Node* places[AnimalPuzzlesView::kLevelCount];
  Node* pieces[AnimalPuzzlesView::kLevelCount];
};

// A stretched layer shares its parent's centre, so positions in it can be given from the screen's
// centre.
Node* MakeLayer(Node* root, const char* name) {
  Node* layer = Node::Create(name, root);
  layer->Transform().Stretch();
  return layer;
}

Grids MakeGrids(Node* placesLayer, Node* piecesLayer) {
  Grids grids{};
  for (int level = 1; level <= AnimalPuzzlesView::kLevelCount; ++level) {
    const int grid = AnimalPuzzlesView::GridOf(level);
    const std::string size = std::to_string(grid) + "x" + std::to_string(grid);
    Node* places = MakeLayer(placesLayer, ("place" + size).c_str());
    Node* pieces = MakeLayer(piecesLayer, ("puzzle" + size).c_str());
    MakeGrid(places, pieces, grid);
    // Shown by the view for its level only.
    places->SetActive(false);
    pieces->SetActive(false);
    grids.places[level - 1] = places;
    grids.pieces[level - 1] = pieces;
  }
  return grids;
}

// Children are added from back to front: backdrop, board, picture, silhouettes, pieces, title,
// buttons and hand, popups. Moving a block changes what covers what.
void Build() {
  Node* root = Content::MakeGameRoot("AnimalPuzzlesController", kSky);
  auto* view = root->AddComponent<AnimalPuzzlesView>();
  auto* controller = root->AddComponent<AnimalPuzzlesController>();
  controller->SetView(view);
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->dragStartClip = Content::LoadClip(kDragStartClip);
  controller->dragEndClip = Content::LoadClip(kDragEndClip);
  controller->successClip = Content::LoadClip(kSuccessClip);
  controller->completedClip = Content::LoadClip(kCompletedClip);
  controller->shuffleClip = Content::LoadClip(kShuffleClip);

  Content::MakeBackground(root, kBackdrop, kSky);
  const float board = kPictureSize + 2 * kBoardMargin;
  Content::MakeRect(root, "Board", kPicturePosition, {board, board}, kBoard)->raycastTarget = false;
  // The picture is loaded by the view for the model's animal.
  Engine::Image* picture = Content::MakeRect(root, "PuzzleImage", kPicturePosition, {kPictureSize, kPictureSize}, Color::White());
  picture->raycastTarget = false;
  view->PuzzleImage = picture;
  view->pictureUnits = kPictureSize;

  Node* placesLayer = MakeLayer(root, "Places");
  // Silhouettes and pieces get separate groups because the controller fades them at different
  // moments.
  controller->placesCanvasGroup = placesLayer->AddComponent<Engine::CanvasGroup>();
  Node* piecesLayer = MakeLayer(root, "Level");
  controller->levelCanvasGroup = piecesLayer->AddComponent<Engine::CanvasGroup>();
  const Grids grids = MakeGrids(placesLayer, piecesLayer);
  view->place2x2 = grids.places[0];
  view->place3x3 = grids.places[1];
  view->place4x4 = grids.places[2];
  view->place5x5 = grids.places[3];
  view->puzzle2x2 = grids.pieces[0];
  view->puzzle3x3 = grids.pieces[1];
  view->puzzle4x4 = grids.pieces[2];
  view->puzzle5x5 = grids.pieces[3];
  // The first piece and place of the smallest grid serve as the view's templates.
  view->puzzleTemplate = grids.pieces[0]->Child(0)->GetComponent<Puzzle>();
  view->placeTemplate = grids.places[0]->Child(0)->GetComponent<Place>();

  view->Title = Content::MakeLabel(root, "Title", "", kTitlePosition, kTitleSize, kTitleFontSize, kTitleColor);

  // The handlers hold a reference that can be tested, not a bare pointer, so a click that arrives
  // after the controller is gone does nothing.
  const Engine::Ref<AnimalPuzzlesController> self(controller);
  Content::MakeBackButton(root)->OnClick.Subscribe(controller, [self] {
    if (self) self->OnBackToMainMenuButtonClick();
  });
  Content::MakeSoundButton(root, true)->OnClick.Subscribe(controller, [self] {
    if (self) self->OnSoundButtonClick();
  });
  Content::MakeCornerButton(root, "DifficultyButton", kDifficultyIcon, {0, 0}, {1, 1})->OnClick.Subscribe(controller, [self] {
    if (self) self->OnDifficultyButtonClick();
  });
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  help.button->OnClick.Subscribe(controller, [self] {
    if (self) self->OnHelpButtonClick();
  });
  view->HandImage = help.hand;

  Node* popups = MakeLayer(root, "Popups");
  Popups::MakeDifficultyPopup<DifficultyPopupView, DifficultyPopupController>(popups);
  Content::FinishPopupLayer(popups);

  // Activated last: the controller's OnCreate copies helpAnimator and its OnStart uses the hand
  // and the canvas groups, so these fields must be filled by then.
  root->SetActive(true);
}

}  // namespace

// Gives one spot per piece, even indices on the left and odd ones on the right. A grid below 1
// gives an empty list, which also keeps the divisions by grid valid.
std::vector<Vec2> ScatteredSpots(int grid) {
  std::vector<Vec2> spots;
  if (grid < 1) return spots;
  const int count = grid * grid;
  // Half the side of a loose piece, without knobs: at a loose scale of 0.8 a 2x2 piece has 0.5 *
  // 0.8 * 780 / 2 = 156.
  const float half = 0.5f * Puzzle::kLooseScale * kPictureSize / static_cast<float>(grid);
  const float knob = JigsawCut::kKnobHeight * 2 * half;
  // The top and bottom pieces stay below the corner buttons.
  const float reach = std::min(kBandHalfHeight, kBandTop - half);
  // Pieces alternate sides, so neighbours in the picture start apart; a side's pieces fill its
  // columns row by row, the second column half a row lower.
  const int perSide[2] = {(count + 1) / 2, count / 2};
  const int columns = grid <= 2 ? 1 : 2;
  int placed[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    const int side = i % 2;
    const int k = placed[side]++;
    // Rounded up, so a last row that is not full still counts: 5 pieces in 2 columns need 3 rows.
    const int rows = (perSide[side] + columns - 1) / columns;
    const int column = k % columns;
    // Inside a 4:3 screen with a knob outward, and clear of the picture's board where it fits.
    const float outer = kScreenHalfWidth - half - knob;
    // Where both cannot be had, staying on the screen wins over clearing the board: inner is then
    // cut back to outer and the two columns share one x.
    const float inner = std::min(kPictureSize / 2 + kBoardMargin + half, outer);
    const float x = columns == 1 ? (inner + outer) / 2 : (column == 0 ? inner : outer);
    const float stagger = columns > 1 ? 0.5f : 0.0f;
    const float steps = static_cast<float>(rows - 1) + stagger;
    const float position = static_cast<float>(k / columns) + (column == 1 ? stagger : 0.0f);
    // Spreads the pieces evenly from reach down to -reach. On the left of a 3x3 grid half is 104
    // and reach 256, with 3 rows plus the stagger making 2.5 steps: the first piece is at 256, the
    // second, half a row lower, at 153.6, the third at 51.2. A side with a single piece has no
    // steps and sits at 0, which avoids dividing by zero.
    const float y = steps > 0 ? reach - 2 * reach * position / steps : 0;
    spots.push_back({side == 0 ? -x : x, y});
  }
  return spots;
}

std::vector<std::string> AnimalPuzzlesAssets() {
  std::vector<std::string> paths;
  // The animal is drawn only when the scene loads, so the pictures of all animals are listed, one
  // path per variation, counted from 1.
  for (const Minigames::MinigameItem& item : AnimalPuzzlesView::animals()) {
    for (int v = 1; v <= item.VariationCount(); ++v) paths.push_back(AnimalPuzzlesView::PicturePath(item.Name(), v));
  }
  for (const char* path : {kBackdrop, kHand, kDifficultyIcon, Content::kBackIcon, Content::kHelpIcon, Content::kSoundOnIcon,
                           Content::kCloseIcon, Content::kPlayIcon, Content::kStarIcon, Content::kPanelPicture, kDragStartClip,
                           kDragEndClip, kSuccessClip, kCompletedClip, kShuffleClip}) {
    paths.emplace_back(path);
  }
  return paths;
}

// Hands over the builder and the asset list as functions, so registering builds nothing by itself.
void RegisterAnimalPuzzlesScene() {
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, AnimalPuzzlesAssets});
}

}  // namespace Pebblix::Minigames::AnimalPuzzles
