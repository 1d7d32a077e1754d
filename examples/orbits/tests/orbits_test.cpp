// Orbits headless: the rules, the store key, the languages and the sound, through the
// same GameApp and scene the program runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/journal.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "framework/app/game_app.h"
#include "orbits_game.h"

namespace {

// Gives each test a data folder named after it and a headless game advanced by hand. Launch can be
// called again within a test to act as a restart, since the folder outlives the app and is removed
// when the fixture ends.
class OrbitsTest : public ::testing::Test {
 protected:
  OrbitsTest() {
    dataDir = std::filesystem::temp_directory_path() /
              ("orbits-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A folder left by an interrupted run would bring an old best round or language into the test.
    std::filesystem::remove_all(dataDir);
    qe::Journal::Instance().SetRecording(true);
  }
  ~OrbitsTest() override {
    // The app goes first because its store lies in the folder removed below.
    app.reset();
    qe::Journal::Instance().SetRecording(false);
    std::filesystem::remove_all(dataDir);
  }

  /// A new run of the game on the same data folder.
  void Launch() {
    // The old app must be gone before the new one is built. Its destructor clears the process-wide
    // active store, so destroying it during the assignment below would unset the store the new app
    // had just installed.
    app.reset();
    LumoraEngine::GameAppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    std::filesystem::create_directories(dataDir);
    app = std::make_unique<LumoraEngine::GameApp>(options);
    // Collects clips in the order played. Launch does not empty the list, so it runs on across
    // restarts.
    app->audio().device().SetObserver([this](const qe::AudioEvent& e) {
      if (e.kind == qe::AudioEventKind::Play) played.push_back(e.clip);
    });
    app->StartScene("Orbits", [](qe::Engine& engine) {
      engine.CreateGameObject("Camera").AddComponent<qe::Camera>();
      orbits::BuildGame(engine);
    });
    Frames(2);
    // Drops what was recorded during start-up, so Toasts() reports what the test itself caused.
    qe::Journal::Instance().Drain();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(1.0 / 60);
  }
  orbits::OrbitsGame& Game() { return *app->engine().FindObjectOfType<orbits::OrbitsGame>(); }
  /// Every planet stops at `angle` degrees (90: at the marker).
  void PlaceAll(float angle) {
    // With a speed of 0 Orbit::Update leaves the angle as set, and the angle is what Tap judges,
    // not the position on screen.
    for (auto* o : app->engine().FindObjectsOfType<orbits::Orbit>()) {
      o->angle = angle;
      o->degreesPerSecond = 0;
    }
  }
  // Press and release each get their own frame, so the game's LateUpdate runs after each of them.
  void TapAt(qe::Vec2 px) {
    app->input().PointerDown(0, px);
    Frames(1);
    app->input().PointerUp(0, px);
    Frames(1);
  }
  void TapEmptySky() { TapAt({270, 480}); }
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    // Draining empties the journal, so each call returns the toasts since the previous one.
    for (auto& e : qe::Journal::Instance().Drain())
      if (e.kind == "toast") out.push_back(e.fields["text"].get<std::string>());
    return out;
  }
  std::string TextOf(const char* name) {
    const qe::GameObject* obj = app->engine().Find(std::string("OrbitsCanvas/") + name);
    const qe::UIText* text = obj ? obj->GetComponent<qe::UIText>() : nullptr;
    // A missing label yields a string naming it, so the comparison fails with a readable message
    // instead of a null access.
    return text ? text->text : std::string("(no text at ") + name + ")";
  }

  std::filesystem::path dataDir;
  std::unique_ptr<LumoraEngine::GameApp> app;
  std::vector<std::string> played;
};

TEST_F(OrbitsTest, ATapCatchesOnlyAPlanetAtTheMarker) {
  Launch();
  // 270 degrees is 180 away from the marker, the largest distance there is.
  PlaceAll(270);  // every planet at the bottom
  TapEmptySky();
  EXPECT_EQ(Game().catches, 0);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Missed"});
  EXPECT_TRUE(played.empty());

  // 103 degrees is 13 from the marker, one inside the limit. All three planets are in reach, yet
  // the count must rise by one.
  PlaceAll(90 + orbits::kCatchDegrees - 1);
  TapEmptySky();
  EXPECT_EQ(Game().catches, 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Caught! 1"});
  EXPECT_EQ(played, std::vector<std::string>{"tap"});
}

TEST_F(OrbitsTest, ArrowKeysTurnThePlanetsWithoutTapping) {
  Launch();
  // Right comes first because planets start with direction 1; starting with left would pass even
  // if the key did nothing.
  for (auto [key, direction] : {std::pair{"right", -1}, std::pair{"left", 1}}) {
    app->input().KeyDown(key);
    Frames(1);
    app->input().KeyUp(key);
    Frames(1);
    for (auto* o : app->engine().FindObjectsOfType<orbits::Orbit>()) EXPECT_EQ(o->direction, direction) << key;
  }
  EXPECT_TRUE(Toasts().empty());  // a swipe or an arrow is no tap
}

TEST_F(OrbitsTest, TheBestRoundIsKeptAcrossRuns) {
  Launch();
  PlaceAll(90);
  TapEmptySky();
  TapEmptySky();
  // 20 s at 60 frames make 1200 frames; the 10 extra carry the timer past the end of the round but
  // nowhere near the next.
  Frames(static_cast<int>(orbits::kRoundSeconds * 60) + 10);  // the timer runs out
  EXPECT_EQ(Game().rounds, 1);
  EXPECT_EQ(Game().catches, 0);  // the next round began
  const auto toasts = Toasts();
  ASSERT_FALSE(toasts.empty());
  // The two catches left toasts as well, so the last one is compared.
  EXPECT_EQ(toasts.back(), "Round over: 2 caught");
  EXPECT_EQ(TextOf("Best"), "Best round: 2");

  // The second app shares nothing but the folder with the first, so the value must come from the
  // saved store.
  Launch();
  EXPECT_EQ(app->store().GetInt(orbits::kBestKey), 2);
  EXPECT_EQ(TextOf("Best"), "Best round: 2");
}

TEST_F(OrbitsTest, TheLanguageButtonSwitchesEveryTextAndIsRemembered) {
  Launch();
  EXPECT_EQ(TextOf("Title"), "Orbits");
  qe::GameObject* button = app->engine().Find("OrbitsCanvas/BtnLanguage");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetComponent<qe::Button>()->Press());
  Frames(1);
  EXPECT_EQ(TextOf("Title"), "Orbites");
  EXPECT_EQ(TextOf("Best"), "Meilleure manche : 0");
  // The button names the language it switches to, hence English while the game is in French.
  EXPECT_EQ(TextOf("BtnLanguage/Text"), "English");
  EXPECT_EQ(Game().catches, 0);

  Launch();
  EXPECT_EQ(TextOf("Title"), "Orbites");
}

}  // namespace
