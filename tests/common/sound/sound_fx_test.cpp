/*
 * Tests a component that plays a random clip from its list through the shared sound manager, on
 * enabling, on request or by a named operation. The helper builds it on an inactive node, and the
 * tests then switch that node on and off. What happened is read from the backend's history of
 * starts on the effects group. The last test runs without a manager, where the effect must stay
 * silent.
 */
#include "common/sound/sound_fx.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "tests/common/sound/sound_fixture.h"

namespace Common::Sound::Testing {
namespace {

using Strings = std::vector<std::string>;

class SoundFXTest : public SoundTest {
 protected:
  SoundFX* MakeEffect(bool playOnEnable, bool playOneShot, bool stopOnDisable, Strings clips) {
    Engine::Node* node = Engine::Node::Create("Effect");
    // The node is switched off before the component is added, so that enabling happens later in
    // the test, with clips and flags already set.
    node->SetActive(false);
    auto* effect = node->AddComponent<SoundFX>();
    std::vector<std::shared_ptr<Engine::AudioClip>> list;
    for (const std::string& name : clips) list.push_back(Clip(name, 1));
    effect->SetClips(std::move(list));
    effect->SetPlayOnEnable(playOnEnable);
    effect->SetPlayOneShot(playOneShot);
    effect->SetStopOnDisable(stopOnDisable);
    return effect;
  }
};

TEST_F(SoundFXTest, EnableAndDisableFollowTheFlags) {
  struct Case {
    const char* name;
    bool playOnEnable;
    bool playOneShot;
    bool stopOnDisable;
    Strings startedOnEnable;
    // Whether the effects channel still plays once the node is switched off, counting a clip that
    // something else started there.
    bool playingAfterDisable;
  };
  const Case cases[] = {
      {"defaults: silent, nothing stopped", false, true, false, {}, true},
      {"plays on enable and stops on disable", true, true, true, {"whoosh"}, false},
      {"plays as the channel's clip", true, false, false, {"whoosh"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new app, as clips and history from the case before would spoil the
    // comparison.
    Restart();
    SoundManager* manager = BuildManager();
    SoundFX* effect = MakeEffect(c.playOnEnable, c.playOneShot, c.stopOnDisable, {"whoosh"});
    effect->GetNode()->SetActive(true);
    EXPECT_EQ(StartedOn(kSoundFXGroup), c.startedOnEnable);
    // Only a clip played as the channel's own is set on the source. A one-shot leaves it null, and
    // so does an effect that did not play.
    EXPECT_EQ(manager->FXSource()->Clip() != nullptr, !c.startedOnEnable.empty() && !c.playOneShot);

    // Gives the channel something to play even when the effect started nothing. Stopping on
    // disable silences this clip as well, because it stops the shared channel and not just the
    // effect's own sound.
    manager->PlaySoundFX(Clip("other", 1));
    effect->GetNode()->SetActive(false);
    EXPECT_EQ(manager->IsPlayingSoundFX(), c.playingAfterDisable);
  }
}

TEST_F(SoundFXTest, PlayPicksEveryClipAndAnEmptyListIsSilent) {
  BuildManager();
  SoundFX* effect = MakeEffect(false, true, false, {"a", "b", "c"});
  effect->GetNode()->SetActive(true);
  // With three equally likely clips, the chance that a given one never comes up in 60 plays is
  // (2/3)^60, about 3 in 100 billion.
  for (int i = 0; i < 60; ++i) effect->Play();
  Strings started = StartedOn(kSoundFXGroup);
  ASSERT_EQ(started.size(), 60u);
  for (const char* name : {"a", "b", "c"})
    EXPECT_NE(std::find(started.begin(), started.end(), name), started.end()) << name;

  effect->SetClips({});
  // Empties the record of the 60 plays, so that anything found below comes from the empty list.
  backend->ClearHistory();
  effect->Play();
  EXPECT_TRUE(backend->History().empty());
}

TEST_F(SoundFXTest, ButtonClickAndNamedOperationsReachTheManager) {
  BuildManager();
  SoundFX* effect = MakeEffect(false, true, false, {"a"});
  effect->GetNode()->SetActive(true);
  effect->OnButtonClick();
  EXPECT_TRUE(effect->InvokeOperation("Play"));
  EXPECT_TRUE(effect->InvokeOperation("OnButtonClick"));
  // An unknown operation name is reported by the result and starts nothing, which leaves three
  // starts in all.
  EXPECT_FALSE(effect->InvokeOperation("Nothing"));
  Strings started = StartedOn(kSoundFXGroup);
  ASSERT_EQ(started.size(), 3u);
  // rfind with position 0 can match only at the start, so a result of 0 means the name begins with
  // this prefix. The number after it is random.
  EXPECT_EQ(started[0].rfind("click-", 0), 0u);
  EXPECT_EQ(started[1], "a");
  EXPECT_EQ(started[2].rfind("click-", 0), 0u);
}

TEST_F(SoundFXTest, WithoutAManagerNothingPlaysAndDisablingStaysQuiet) {
  SoundFX* effect = MakeEffect(true, true, true, {"a"});
  Engine::LogCapture log;
  effect->GetNode()->SetActive(true);   // plays: asks for the manager
  effect->GetNode()->SetActive(false);  // stops: only if one exists, so no second warning
  EXPECT_TRUE(backend->History().empty());
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Cannot find SoundManager"));
}

}  // namespace
}  // namespace Common::Sound::Testing
