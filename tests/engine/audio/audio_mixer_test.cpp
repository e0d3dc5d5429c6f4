/*
 * Pins how the mixer turns decibels into gain and how gains combine. The conversions are checked
 * on their own; the other tests share a small group tree, where a parameter set by name in
 * decibels drives the volume of one group, and GroupGain multiplies that group's gain with those
 * of its ancestors up to Master. Requests that cannot be met return false and leave the state as
 * it was.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace Engine {
namespace {

TEST(AudioMixerTest, DecibelsToLinear) {
  struct Case {
    float decibels;
    float linear;
  };
  const Case cases[] = {
      {0, 1},          {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f},
      {-80, 0},        {-200, 0},        {6.0206f, 2}, {20, 10},     {40, 10},  // clamped at +20 dB
      {-INFINITY, 0},  {NAN, 0},
  };
  for (const Case& c : cases) {
    // The tolerance is relative, with a small absolute part so that an expected 0 can be compared.
    // It is tight enough to tell the silence at -80 dB from the 0.0001 that the plain formula
    // gives there.
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, c.linear * 1e-4f + 1e-7f) << c.decibels;
  }
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1), 0);
  EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0), -80);
  // The formula would give -180 dB here; the result stops at the -80 floor.
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1e-9f), -80);
}

class AudioMixerGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tree is Master with Music and SFX below it, and Speech below SFX. Parents come before
    // children, because a group under an unknown parent is refused.
    ASSERT_TRUE(mixer.AddGroup("Music"));
    ASSERT_TRUE(mixer.AddGroup("SFX"));
    ASSERT_TRUE(mixer.AddGroup("Speech", "SFX"));
    ASSERT_TRUE(mixer.ExposeParameter("MusicVolume", "Music"));
    ASSERT_TRUE(mixer.ExposeParameter("SoundFXVolume", "SFX"));
    ASSERT_TRUE(mixer.ExposeParameter("MasterVolume", "Master"));
  }
  AudioMixer mixer;
};

TEST_F(AudioMixerGroupsTest, ParametersPersistAndClamp) {
  float value = 123;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0);  // a fresh group plays at full volume

  // The volume blend of a 0..1 setting: -80 + 80 × v, so 0 is silent and 1 is 0 dB.
  struct Case {
    float setting;
    float stored;
    float gain;
  };
  // A setting of 1.2 stores -80 + 96 = 16 dB, a gain of 10^(16/20) = 6.30957. A setting of 5 would
  // store 320 dB and is held to 20; -1 would store -160 and is held to -80.
  const Case cases[] = {{0, -80, 0}, {0.9f, -8, 0.398107f}, {1, 0, 1}, {1.2f, 16, 6.30957f}, {5, 20, 10}, {-1, -80, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80 + 80 * c.setting));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_NEAR(value, c.stored, 1e-4f) << c.setting;
    EXPECT_NEAR(mixer.GroupGain("Music"), c.gain, 1e-4f) << c.setting;
    // Another parameter and its group stay as they were.
    EXPECT_FLOAT_EQ(mixer.GroupGain("SFX"), 1);
  }
  ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(AudioMixerGroupsTest, GainMultipliesUpTheGroupTree) {
  mixer.SetFloat("SoundFXVolume", -6.0206f);
  mixer.SetFloat("MasterVolume", -20);
  // Speech has no volume of its own, so its gain is 1 × 0.5 × 0.1 = 0.05, the same as its
  // parent's.
  EXPECT_NEAR(mixer.GroupGain("Speech"), 0.05f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain("SFX"), 0.05f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain(""), 0.1f, 1e-5f);
  mixer.SetFloat("MasterVolume", -80);
  EXPECT_FLOAT_EQ(mixer.GroupGain("Speech"), 0);
}

TEST_F(AudioMixerGroupsTest, BadRequestsWarnAndChangeNothing) {
  LogCapture log;
  float value = 7;
  EXPECT_FALSE(mixer.SetFloat("Volume", -10));
  EXPECT_FALSE(mixer.GetFloat("Volume", value));
  EXPECT_FLOAT_EQ(value, 7);
  // A good value goes in first, so that the refused NaN can be seen to leave -10 in place.
  mixer.SetFloat("MusicVolume", -10);
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", NAN));
  mixer.GetFloat("MusicVolume", value);
  EXPECT_FLOAT_EQ(value, -10);
  EXPECT_FALSE(mixer.AddGroup("Clicks", "Nowhere"));
  EXPECT_FALSE(mixer.AddGroup("SFX", "Speech"));  // would be its own grandparent
  // Clicks does not exist, since adding it under an unknown parent was refused above.
  EXPECT_FALSE(mixer.ExposeParameter("ClickVolume", "Clicks"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  EXPECT_NEAR(mixer.GroupGain("Speech"), 1, 1e-6f);  // still under SFX, under Master

  // An unknown group plays through Master, with one warning however often it is asked.
  EXPECT_FLOAT_EQ(mixer.GroupGain("Voices"), 1);
  EXPECT_FLOAT_EQ(mixer.GroupGain("Voices"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

}  // namespace
}  // namespace Engine
