// The settings scene driven through real taps and the back key: the sound switch, the language
// buttons, leaving with and without a popup open, the feedback mail and the copyright line.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "common/model/model_manager.h"
#include "common/ui/animated_popup_view.h"
#include "engine/platform/core/build_info.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/widgets/selectable.h"
#include "scene/content/widget_content.h"
#include "scene/settings/copyright_label.h"
#include "scene/settings/feedback_mail.h"
#include "scene/settings/language_button.h"
#include "scene/content/placeholder_format.h"
#include "scene/settings/settings_controller.h"
#include "tests/scene/main/shell_fixture.h"

namespace Pebblix::Testing {
namespace {

using Scene::SettingsScene::FeedbackMail;
using Scene::SettingsScene::SettingsController;

// Adds nothing to its base. It exists so the back key test can attach an animated popup to a bare
// frame and watch it close, without the content of a real dialog.
class TestPopup : public Common::UI::AnimatedPopupView {};

class SettingsTest : public ShellTest {
 protected:
  // Looked up again on every call, so no pointer is held across a scene change or a restart of the
  // app.
  SettingsController* Settings() const { return app->GetRuntime().FindComponent<SettingsController>(); }
  std::vector<Language::LanguageButton*> LanguageButtons() const {
    return app->GetRuntime().FindComponents<Language::LanguageButton>();
  }
  // The cast is unchecked: the fixture has to have a FakeUrlOpener behind UngatedLinks(), and any
  // other type there would be undefined behaviour. Device() below relies on the same rule for
  // FakeDeviceInfo.
  Engine::Platform::FakeUrlOpener& Links() { return static_cast<Engine::Platform::FakeUrlOpener&>(services->UngatedLinks()); }
  Engine::Platform::FakeDeviceInfo& Device() { return static_cast<Engine::Platform::FakeDeviceInfo&>(*services->device); }
};

TEST_F(SettingsTest, TheSoundSwitchFlipsAndIsStoredEachTimeWithoutAClick) {
  Open("SettingsScene");
  auto* sound = Common::Sound::SoundManager::Instance();
  ASSERT_FALSE(sound->Mute());
  EXPECT_TRUE(Find("Canvas/Panel/SoundButton/On")->ActiveSelf());
  // Two taps, muting and then unmuting, so the test ends in the state it started from and both
  // directions are checked.
  for (bool muted : {true, false}) {
    Tap("Canvas/Panel/SoundButton");
    EXPECT_EQ(sound->Mute(), muted);
    EXPECT_EQ(Find("Canvas/Panel/SoundButton/Off")->ActiveSelf(), muted);
    EXPECT_EQ(Find("Canvas/Panel/SoundButton/On")->ActiveSelf(), !muted);
    // The stored number is the inverse of Mute(): 0 when muted, 1 when audible. The fallback of -1
    // is neither, so a key that was never written fails here.
    EXPECT_EQ(Engine::Preferences::GetInt(Common::Sound::SoundManager::kListenerVolumeKey, -1), muted ? 0 : 1);
    EXPECT_FALSE(ClickPlaying());
  }
  // Stored in the file, not only in memory.
  Engine::Preferences::Reload();
  // The last tap unmuted, so 1 has to come back from storage; a lost write would show up as -1.
  EXPECT_EQ(Engine::Preferences::GetInt(Common::Sound::SoundManager::kListenerVolumeKey, -1), 1);
}

TEST_F(SettingsTest, ALanguageButtonSwitchesTheLanguageAndOnlyItShowsAsChosen) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged localization resource";
  Open("SettingsScene");
  // Ties the number of buttons to the localization data, so adding a language without a button, or
  // the reverse, fails here.
  ASSERT_EQ(LanguageButtons().size(), Texts().Localizations()->localization.Size());
  // Each string serves twice: as the button's node name in the tap path and as the value
  // Texts().Language() must return. The two have to stay identical.
  for (const char* language : {"Russian", "German", "Japanese", "English"}) {
    SCOPED_TRACE(language);
    Tap(std::string("Canvas/Panel/Languages/") + language);
    EXPECT_TRUE(ClickPlayed());
    EXPECT_EQ(Texts().Language(), language);
    // The count and the name check need each other. The name check alone would pass with no button
    // selected, and the count alone would pass with the wrong one selected.
    int chosen = 0;
    for (auto* button : LanguageButtons()) {
      if (!button->Selected()) continue;
      ++chosen;
      EXPECT_EQ(button->GetNode()->Name(), language);
    }
    EXPECT_EQ(chosen, 1);
    // The scene's labels follow at once.
    EXPECT_EQ(Find("Canvas/Title")->GetComponent<Engine::Text>()->text, Texts().GetValueByKey("settings.title"));
    EXPECT_EQ(Find("Canvas/Panel/SoundLabel")->GetComponent<Engine::Text>()->text,
              Texts().GetValueByKey("settings.sound"));
  }
}

TEST_F(SettingsTest, AParentIsToldWhenProgressCannotBeSavedAndWhy) {
  Open("SettingsScene");
  ASSERT_TRUE(Find("Canvas/SaveNotice"));
  EXPECT_FALSE(Find("Canvas/SaveNotice")->ActiveSelf()) << "a notice while saving works";

  // The data folder is a regular file: a fresh app cannot save anything.
  const std::filesystem::path file = folder.Path() / "not-a-folder";
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // override points at it.
  std::ofstream(file) << "x";
  // Must come before StartApp(), so that the new app meets the unusable folder from its start.
  Engine::DataFolder::SetOverride(file);
  StartApp();
  Open("SettingsScene");
  const std::string problem = Common::Model::ModelManager::Instance()->SaveProblem();
  ASSERT_NE(problem, "");
  EXPECT_TRUE(Find("Canvas/SaveNotice")->ActiveInHierarchy());
  EXPECT_EQ(Find("Canvas/SaveNotice/Reason")->GetComponent<Engine::Text>()->text, problem);
  // The reason has to contain the offending path, not just a general failure text.
  EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
  if (HasAssets()) {
    for (const char* language : {"Arabic", "English"}) {
      Tap(std::string("Canvas/Panel/Languages/") + language);
      EXPECT_EQ(Find("Canvas/SaveNotice/Message")->GetComponent<Engine::Text>()->text,
                Texts().GetValueByKey("settings.saveProblem"))
          << language;
      // The comparison above could also hold if the key were missing, as both sides would then get
      // the same substitute. Asking with an empty fallback proves that a translation exists.
      EXPECT_NE(Texts().GetValueByKey("settings.saveProblem", ""), "") << language;
    }
  }
  Engine::DataFolder::SetOverride(folder.Path());
}

TEST_F(SettingsTest, TheBackKeyClosesAnOpenPopupFirstThenReturnsWithoutTheLoadingScene) {
  Open("SettingsScene");
  Engine::Node* layer = Find("Popups");
  ASSERT_TRUE(layer);
  Scene::Content::PopupFrame frame = Scene::Content::MakePopupFrame(layer, "TestPopup", {800, 500});
  auto* popup = frame.root->AddComponent<TestPopup>();
  frame.root->SetActive(true);
  app->RunSeconds(0.5f);

  // The first press goes to the popup alone: it starts closing while the scene is not fading out.
  app->PressBack();
  EXPECT_TRUE(popup->Closing());
  EXPECT_FALSE(Settings()->fadingOut);
  ASSERT_TRUE(app->RunUntil([&] { return !popup->GetNode()->ActiveSelf(); }, 2));
  // Waits on after the popup is gone, to show that the same press does not also leave the scene a
  // moment later.
  app->RunSeconds(0.5f);
  EXPECT_EQ(app->ActiveSceneName(), "SettingsScene");

  app->PressBack();
  EXPECT_TRUE(Settings()->fadingOut);
  EXPECT_FALSE(Settings()->loadNextWithLoader);
  bool sawLoading = false;
  ASSERT_TRUE(app->RunUntil([&] {
    // Sampled at each poll and kept once true, because a loading scene that came and went would be
    // invisible after MainScene is active.
    sawLoading = sawLoading || app->ActiveSceneName() == "LoadingScene";
    return app->ActiveSceneName() == "MainScene";
  }, 3));
  EXPECT_FALSE(sawLoading);
}

TEST_F(SettingsTest, TheBackButtonClicksAndReturnsToTheMenu) {
  Open("SettingsScene");
  Tap("Canvas/BackButton");
  EXPECT_TRUE(ClickPlayed());
  // Read right after the tap, while the settings scene and its controller still exist.
  EXPECT_EQ(Settings()->NextScene, Scene::SceneClasses::MainController());
  EXPECT_FALSE(Settings()->loadNextWithLoader);
  EXPECT_TRUE(RunUntilScene("MainScene", 3));
}

TEST_F(SettingsTest, InAPortraitWindowEveryButtonIsOnScreenAndOnlyTheCanvasTakesTaps) {
  StartApp(360, 640);
  Open("SettingsScene");
  const Engine::Rect window{0, 0, 360, 640};
  for (Engine::Selectable* target : app->GetRuntime().FindComponents<Engine::Selectable>()) {
    // Compared in screen pixels on all four sides: a button starting at x = 300 and 80 wide would
    // end at 380 and fail against the width of 360.
    Engine::Rect r = Engine::RectTransformUtility::ScreenRect(target->Transform(), Engine::Camera::Main());
    SCOPED_TRACE(target->GetNode()->Path());
    EXPECT_GE(r.x, window.x);
    EXPECT_GE(r.y, window.y);
    EXPECT_LE(r.XMax(), window.XMax());
    EXPECT_LE(r.YMax(), window.YMax());
  }
  // The bar above the canvas, straight over the back button, holds nothing to press.
  Engine::Vec2 back = app->ScreenCenter(Find("Canvas/BackButton"));
  // Takes only the x of the back button, with y = 20 inside the bar. The real tap further down
  // shows the button does work, so the silence here is due to the position.
  app->Tap({back.x, 20});
  app->RunSeconds(0.5f);
  EXPECT_FALSE(ClickPlaying());
  EXPECT_EQ(Settings()->NextScene, nullptr);
  Tap("Canvas/BackButton");
  EXPECT_TRUE(RunUntilScene("MainScene", 3));
}

TEST_F(SettingsTest, TheFeedbackMailOpensWithTheAddressAndEscapedTexts) {
  if (!HasAssets()) GTEST_SKIP() << "needs the packaged localization resource";
  Device().offsetMinutes = 330;
  Device().model = "Tablet 7";
  Open("SettingsScene");
  Texts().ChangeLanguage("English");
  Tap("Canvas/Panel/ContactUsButton");
  ASSERT_EQ(Links().opened.size(), 1u);
  const std::string& link = Links().opened.front();
  // rfind with position 0 can only match at the start, which makes this a prefix test.
  EXPECT_EQ(link.rfind("mailto:hello@brindle.example?subject=", 0), 0u) << link;
  const std::string subject = link.substr(0, link.find("&body="));
  EXPECT_NE(subject.find(Engine::BuildInfo::ProductName() + "%20" + Engine::BuildInfo::Version()), std::string::npos)
      << subject;
  // The percent-encoded form of [EN], the code for the English chosen above.
  EXPECT_NE(subject.find("%5BEN%5D"), std::string::npos) << subject;
  EXPECT_EQ(link.find('+'), std::string::npos) << "spaces must arrive as %20: " << link;
  const std::string body = link.substr(link.find("&body="));
  EXPECT_NE(body.find("Tablet%207"), std::string::npos) << body;
  // An offset of 330 minutes is 5 whole hours, giving " UTC+5". Its plus sign must be encoded as
  // %2B, which is also why the link may hold no bare plus.
  EXPECT_NE(body.find("%20UTC%2B5"), std::string::npos) << body;
  EXPECT_NE(body.find("%0A"), std::string::npos) << "<br> becomes a line break: " << body;
}

TEST(FeedbackTimeStamp, WritesTheLocalTimeAndTheWholeHoursOfTheOffset) {
  struct Case {
    int offsetMinutes;
    const char* expected;
  };
  // The clock time uses the full offset, but the label keeps whole hours, cut toward zero. For
  // -210, midnight moves back 3 h 30 min to 20:30 the day before, and the label gets -3, not -4.
  // The plus is fixed text, hence "+-3".
  const Case cases[] = {
      {330, "1970-01-02 05:30:00 UTC+5"},
      {0, "1970-01-02 00:00:00 UTC+0"},
      {-210, "1970-01-01 20:30:00 UTC+-3"},
      {-480, "1970-01-01 16:00:00 UTC+-8"},
      {765, "1970-01-02 12:45:00 UTC+12"},
  };
  const auto dayTwo = std::chrono::system_clock::time_point(std::chrono::hours(24));
  for (const Case& c : cases) EXPECT_EQ(FeedbackMail::TimeStamp(dayTwo, c.offsetMinutes), c.expected);
}

TEST(FeedbackPlaceholders, AreFilledOnceAndOthersStay) {
  using Scene::Content::FillPlaceholders;
  struct Case {
    const char* format;
    const char* expected;
  };
  // With the values Pebblix, {2} and EN, the first case turns {1} into a literal {2} that stays,
  // while the {2} in the format becomes EN. Index 3 is past the last value, so it is left as
  // written, like the malformed braces.
  const Case cases[] = {
      {"{0} {1} [{2}]", "Pebblix {2} [EN]"},
      {"{0}{0}", "PebblixPebblix"},
      {"{3} {x} {} {", "{3} {x} {} {"},
      {"", ""},
  };
  // A value that itself looks like a placeholder is never filled again.
  for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.format, {"Pebblix", "{2}", "EN"}), c.expected) << c.format;
  EXPECT_EQ(FeedbackMail::LanguageCode("en-gb"), "EN");
  // A code shorter than two letters is still accepted and upper-cased.
  EXPECT_EQ(FeedbackMail::LanguageCode("z"), "Z");
}

TEST_F(SettingsTest, TheCopyrightLineNamesTheProductVersionYearAndCompany) {
  Open("SettingsScene");
  const std::string text = Find("Canvas/Panel/Copyright")->GetComponent<Engine::Text>()->text;
  // Flooring the system clock to days gives the UTC date, so the expected year follows the day the
  // test runs.
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  EXPECT_EQ(text, Engine::BuildInfo::ProductName() + " " + Engine::BuildInfo::Version() + " · © " +
                      std::to_string(static_cast<int>(today.year())) + " " + Engine::BuildInfo::CompanyName());
}

}  // namespace
}  // namespace Pebblix::Testing
