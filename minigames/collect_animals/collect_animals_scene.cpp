/*
 * Builds the whole scene in code and registers it together with the list of assets it uses. Build
 * makes the root with its view and controller, then two strips of equal page count, the buttons
 * and the success panel, and wires their events to the controller. The pages start without
 * pictures; the controller hands them out once it runs. The root is activated last, because the
 * controller reads the finished wiring when it starts.
 */
#include "minigames/collect_animals/collect_animals_scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "minigames/base/title_pair.h"
#include "minigames/collect_animals/animal_page.h"
#include "minigames/collect_animals/collect_animals_clips.h"
#include "minigames/collect_animals/collect_animals_controller.h"
#include "minigames/collect_animals/success_handler.h"
#include "scene/content/game_content.h"
#include "scene/content/palette.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::CollectAnimals {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;
using Scene::MinigameScene::CollectAnimalsController;
using Scene::MinigameScene::CollectAnimalsView;
namespace Content = Scene::Content;

constexpr const char* kSceneName = "CollectAnimalsScene";
constexpr const char* kBackdrop = "Textures/backgrounds/meadow";
constexpr const char* kHand = "Textures/games/collectAnimals/hand";
constexpr const char* kSwipeClip = "Sounds/fx/page-turn";
constexpr const char* kSuccessClip = "Sounds/fx/success";

const Color kSky = Color::FromHex(0xCFEFFF);
const Color kStripFace = Color::FromHex(0xFFFFFF, 0.6f);
const Color kTitleOutline = Color::FromHex(0x2E5B3C);

// The strips meet at the middle of the screen, so two halves of one animal make it whole.
constexpr Vec2 kStripSize{980, 400};
// Half of it, 360, is shown in a strip 400 high, which leaves 40 free at the outer edge.
constexpr float kPicture = 720;
// The strip ends at 980 / 2 = 490 and the arrow begins at 590 - 75 = 515, so 25 lie between them.
constexpr float kArrowX = 590;
constexpr float kArrowDiameter = 150;
constexpr Vec2 kPanelSize{820, 900};
constexpr float kPanelPicture = 600;
constexpr Vec2 kPanelPictureAt{0, 90};
// On the panel, which spans -450 to 450, the picture covers -210 to 390 and the title -390 to
// -240, so the two stay 30 apart.
constexpr Vec2 kTitleAt{0, -315};
constexpr Vec2 kTitleSize{760, 150};
constexpr float kTitleFont = 96;
constexpr float kTitleOutlineWidth = 8;

// The picture of an animal, given by the game once it has chosen the animals.
Engine::Image* MakeEmptyPicture(Node* parent, Vec2 position, float size) {
  auto* image = Content::MakeNode(parent, "Animal", position, {size, size})->AddComponent<Engine::Image>();
  // Touches pass through the picture, so it doesn't take a drag meant for the strip below it.
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

// Used only while the scene is being built; handlers that live longer hold a Ref instead of these
// pointers.
struct Strip {
  Engine::PagedScrollRect* paged;
  Engine::Button* previous;
  Engine::Button* next;
};

// `upper`: the strip above the middle, which shows the upper halves.
Strip MakeStrip(Node* root, const std::string& name, bool upper, int pages) {
  // Plus or minus 200: each strip's centre lies half its height from the seam.
  const float y = (upper ? 1 : -1) * kStripSize.y / 2;
  Node* view = Content::MakeRect(root, name, {0, y}, kStripSize, kStripFace)->GetNode();
  // Cuts off the neighbouring pages, which would otherwise show beside the strip while it moves.
  view->AddComponent<Engine::RectMask>();
  Node* content = Content::MakeNode(view, "Pages", {0, 0}, kStripSize);
  for (int i = 0; i < pages; ++i) {
    // The pages have to be the only children here and be made in order, since each takes its
    // sibling index as its page number. That is also what gives equal numbers to equal positions
    // in both strips.
    Node* page = Content::MakeNode(content, "Page" + std::to_string(i), {0, 0}, kStripSize);
    page->AddComponent<AnimalPage>();
    // The whole picture's middle lies on the strips' seam; only the strip's own half is drawn.
    Engine::Image* picture = MakeEmptyPicture(page, {0, -y}, kPicture);
    picture->type = Engine::Image::Type::Filled;
    picture->fillMethod = Engine::Image::FillMethod::Vertical;
    // The upper strip fills from the top and the lower from the bottom, so at a fill of 0.5 each
    // draws the half on its own side of the seam.
    picture->fillOrigin = static_cast<int>(upper ? Engine::Image::FillOrigin::Top : Engine::Image::FillOrigin::Bottom);
    picture->fillAmount = 0.5f;
  }
  auto* paged = view->AddComponent<Engine::PagedScrollRect>();
  paged->content = content;
  // The help hand's choice of the shorter way relies on this: past the last page comes the first.
  paged->loop = true;
  paged->vertical = false;

  Engine::Button* previous = Content::MakeIconButton(root, name + "Previous", Content::kBackIcon, {-kArrowX, y}, kArrowDiameter);
  Engine::Button* next = Content::MakeIconButton(root, name + "Next", Content::kBackIcon, {kArrowX, y}, kArrowDiameter);
  // The same back icon, mirrored to point right.
  next->Transform().SetLocalScale(Engine::Vec3{-1, 1, 1});
  // The click handlers test this reference first, so a click after the strip is gone does nothing.
  const Engine::Ref<Engine::PagedScrollRect> strip(paged);
  previous->OnClick.Subscribe(previous, [strip] {
    if (strip) strip->PreviousPage();
  });
  next->OnClick.Subscribe(next, [strip] {
    if (strip) strip->NextPage();
  });
  return {paged, previous, next};
}

// Connects both strips to the same controller methods. The page number in the events is dropped,
// because a match depends on both strips and the controller reads their pages itself.
void Bind(CollectAnimalsController* controller, const Strip& strip) {
  const Engine::Ref<CollectAnimalsController> self(controller);
  strip.paged->OnPageChangeStarted.Subscribe(controller, [self](int) {
    if (self) self->OnSelectionPageChangeStart();
  });
  strip.paged->OnPageChangeEnded.Subscribe(controller, [self](int) {
    if (self) self->OnSelectionPageChangeEnd();
  });
  strip.paged->OnPageChanged.Subscribe(controller, [self](int) {
    if (self) self->OnSectionPageChanged();
  });
  // The arrows already turn their strip through handlers added in MakeStrip; this adds the
  // controller's click sound.
  for (Engine::Button* arrow : {strip.previous, strip.next}) {
    arrow->OnClick.Subscribe(controller, [self] {
      if (self) self->OnPageNavigationButtonClick();
    });
  }
}

Engine::Text* MakeTitleLabel(Node* panel, const std::string& name, Color color, bool outline) {
  Engine::Text* label = Content::MakeLabel(panel, name, "", kTitleAt, kTitleSize, kTitleFont, color);
  if (outline) {
    label->outlineWidth = kTitleOutlineWidth;
    label->outlineColor = kTitleOutline;
  }
  return label;
}

// Makes the panel that shows a collected animal and leaves it inactive, so its dim layer takes no
// taps until the panel is shown. The picture and the title are empty here; they are left for the
// handler to fill.
SuccessHandler* MakeSuccessPanel(Node* root) {
  Node* node = Node::Create("SuccessPanel", root);
  node->Transform().Stretch();
  // This node and the panel below carry the names the success clip uses as paths; under another
  // name they would not be animated.
  Engine::Image* dim = Content::MakeRect(node, Clips::kDim, {0, 0}, {0, 0}, Content::kDim);
  dim->Transform().Stretch();  // takes every tap while the animal is shown
  Engine::Image* panel = Content::MakeImage(node, Clips::kPanel, Content::kPanelPicture, {0, 0}, kPanelSize);
  panel->preserveAspect = false;
  // A plain colour stands in when the panel's picture could not be loaded.
  if (!panel->sprite) panel->color = Content::kPanelFallback;
  auto* handler = node->AddComponent<SuccessHandler>();
  handler->image = MakeEmptyPicture(panel->GetNode(), kPanelPictureAt, kPanelPicture);
  // Two labels at the same place: the outlined one is made first, so the white title lies over it.
  handler->titleOutline = MakeTitleLabel(panel->GetNode(), "TitleOutline", kTitleOutline, true);
  handler->title = MakeTitleLabel(panel->GetNode(), "Title", Color::White(), false);
  handler->successClip = Content::LoadClip(kSuccessClip);
  // The animator sits on this node because the clip's paths start here.
  handler->animator = node->AddComponent<Engine::Animator>(Clips::SuccessAnimation());
  node->SetActive(false);
  return handler;
}

void Build() {
  Node* root = Content::MakeGameRoot("CollectAnimalsController", kSky);
  auto* view = root->AddComponent<CollectAnimalsView>();
  auto* controller = root->AddComponent<CollectAnimalsController>();
  controller->SetView(view);
  // Placed on the root, as the help clip's path to the hand starts at the controller's node.
  controller->helpAnimator = root->AddComponent<Engine::Animator>(Clips::HelpAnimation());
  controller->swipeClip = Content::LoadClip(kSwipeClip);

  Content::MakeBackground(root, kBackdrop, kSky);
  // Both strips take their page count from the controller, so every page number it hands out
  // exists in each of them.
  const Strip top = MakeStrip(root, "TopScrollSnap", true, controller->maxAnimals);
  const Strip bottom = MakeStrip(root, "BottomScrollSnap", false, controller->maxAnimals);
  view->TopScrollSnap = top.paged;
  view->BottomScrollSnap = bottom.paged;
  controller->bottomPreviousButton = bottom.previous;
  controller->bottomNextButton = bottom.next;
  Bind(controller, top);
  Bind(controller, bottom);

  const Engine::Ref<CollectAnimalsController> self(controller);
  Content::MakeBackButton(root)->OnClick.Subscribe(controller, [self] {
    if (self) self->OnBackToMainMenuButtonClick();
  });
  const Content::HelpCorner help = Content::MakeHelpCorner(root, kHand);
  help.button->OnClick.Subscribe(controller, [self] {
    if (self) self->OnHelpButtonClick();
  });
  view->HandImage = help.hand;
  // Made after the strips and buttons, so that its dim layer covers them.
  controller->successHandler = MakeSuccessPanel(root);

  // Has to stay last: OnCreate sets the start pages and subscribes to the success panel only if
  // the strips and the handler are already assigned.
  root->SetActive(true);
}

}  // namespace

// Lists the pictures, the spoken names in every voice and the shared textures and sounds. Paths
// may repeat: bird-1 to bird-5 all add the word "bird". Whatever Build newly uses belongs here
// too.
std::vector<std::string> CollectAnimalsAssets() {
  std::vector<std::string> paths;
  for (const std::string& name : CollectAnimalsController::animalNames()) paths.push_back(CollectAnimalsController::PicturePath(name));
  for (const std::string& name : CollectAnimalsController::animalNames()) {
    for (std::string& word : SpeechPathsInEveryVoice(SuccessHandler::path, CollectAnimalsController::GetAnimalNameFromPageName(name))) {
      paths.push_back(std::move(word));
    }
  }
  for (const char* path : {kBackdrop, kHand, kSwipeClip, kSuccessClip, Content::kPanelPicture, Content::kBackIcon, Content::kHelpIcon}) {
    paths.emplace_back(path);
  }
  return paths;
}

// Passes the builder and the asset list as functions, not as finished results.
void RegisterCollectAnimalsScene() {
  Engine::SceneRegistry::Register({kSceneName, [](Engine::Scene&) { Build(); }, CollectAnimalsAssets});
}

}  // namespace Pebblix::Minigames::CollectAnimals
