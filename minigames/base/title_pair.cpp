/*
 * Builds a title from two stacked labels and an animator, and plays the word that goes with it.
 * MakeTitlePair creates the nodes and attaches the controller from TitleAnimation; Show then
 * writes the text into both labels and fires one of that controller's triggers. On the speech
 * side, SpeechPath and SpeechPathsInEveryVoice fill the format through one helper, so the paths a
 * scene lists and the path SpeakWord loads are spelled alike.
 */
#include "minigames/base/title_pair.h"

#include "common/localization/language_utils.h"
#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/ui/text.h"
#include "scene/content/placeholder_format.h"
#include "scene/content/scene_content.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames {
void TitlePair::Show(const std::string& text, bool final) const {
  // Each reference is tested on its own, so a pair that lacks one piece still updates the others.
  if (Engine::Text* t = title.Get()) t->text = text;
  if (Engine::Text* o = outline.Get()) o->text = text;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(final ? kShowFinalTrigger : kShowTrigger);
}

std::shared_ptr<Engine::AnimatorController> TitleAnimation() {
  using Engine::AnimationClip;
  using Engine::Interpolation;
  auto hidden = AnimationClip::Make("TitleHidden", 0.1f);
  hidden->Scale("", {{0, {0, 0}}});
  // Full size lasts from 0.4 s to 1.9 s, and the last 0.3 s shrink it to nothing. The key at 1.9
  // must stay before kShowSeconds, or the keys run out of order.
  auto show = AnimationClip::Make("TitleShow", TitlePair::kShowSeconds);
  // Pops in, holds, shrinks away.
  show->Scale("", {{0, {0.3f, 0.3f}}, {0.25f, {1.12f, 1.12f}}, {0.4f, {1, 1}}, {1.9f, {1, 1}}, {TitlePair::kShowSeconds, {0, 0}}},
              Interpolation::Smooth);
  // The same pop-in as "Show", but the last key is full size and no transition leaves "Final" on
  // its own, so the title stays.
  auto shown = AnimationClip::Make("TitleShowFinal", 0.4f);
  shown->Scale("", {{0, {0.3f, 0.3f}}, {0.25f, {1.12f, 1.12f}}, {0.4f, {1, 1}}}, Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(TitlePair::kShowTrigger).AddTrigger(TitlePair::kShowFinalTrigger);
  c->Base().AddState("Hidden", hidden);
  c->Base().AddState("Show", show);
  c->Base().AddState("Final", shown);
  // A new word may arrive while the last one is still showing. Without the transition to itself it
  // would only get what is left of the running clip.
  c->Base().AddAnyStateTransition("Show").IfTrigger(TitlePair::kShowTrigger).CanTransitionToSelf();
  c->Base().AddAnyStateTransition("Final").IfTrigger(TitlePair::kShowFinalTrigger);
  // The clip ends at scale 0, the same as "Hidden", so the change of state is not seen.
  c->Base().AddTransition("Show", "Hidden").ExitTime(1);
  return c;
}

TitlePair MakeTitlePair(Engine::Node* parent, const TitleLook& look) {
  Engine::Node* node = Scene::Content::MakeNode(parent, "Title", look.position, look.size);
  // Created before the title so that it lies behind it. Both labels share position, size and font
  // size, or the outline would not line up with the letters.
  Engine::Text* outline =
      Scene::Content::MakeLabel(node, "TitleTextOutline", "", {0, 0}, look.size, look.fontSize, look.outlineColor);
  outline->outlineWidth = TitlePair::kOutlineWidth;
  outline->outlineColor = look.outlineColor;
  Engine::Text* title = Scene::Content::MakeLabel(node, "TitleText", "", {0, 0}, look.size, look.fontSize, look.color);
  TitlePair pair;
  pair.title = title;
  pair.outline = outline;
  // The animator sits on the parent node, so one scale moves both labels together.
  pair.animator = node->AddComponent<Engine::Animator>(TitleAnimation());
  return pair;
}

namespace {

// With prefix "en" and key "cat", "Sounds/speech/{0}/objects/game-object-{1}-{0}" becomes
// "Sounds/speech/en/objects/game-object-cat-en".
std::string FormatSpeechPath(const std::string& format, const std::string& prefix, const std::string& key) {
  return Scene::Content::FillPlaceholders(format, {prefix, key, prefix});
}

}  // namespace

std::string SpeechPath(const std::string& format, const std::string& key) {
  auto* localization = Common::Localization::Localization::Instance();
  // Without a localization instance the English voice is used, so a path still comes out.
  const std::string language = localization ? localization->Language() : Common::Localization::Localization::EnglishLanguage;
  return FormatSpeechPath(format, Language::LanguageUtils::LanguageNameToResourcePrefix(language), key);
}

std::vector<std::string> SpeechPathsInEveryVoice(const std::string& format, const std::string& key) {
  std::vector<std::string> paths;
  for (const std::string& prefix : Language::LanguageUtils::ResourcePrefixes()) paths.push_back(FormatSpeechPath(format, prefix, key));
  return paths;
}

void SpeakWord(const std::string& format, const std::string& key) {
  auto* sound = Common::Sound::SoundManager::Instance();
  // Tested before the load, so no clip is fetched when nothing can play it.
  if (!sound) return;
  auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(SpeechPath(format, key));
  if (clip) sound->PlaySpeech(clip, true);
}

}  // namespace Pebblix::Minigames
