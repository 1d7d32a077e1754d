// The four outcome sequences: what each reports and calls, their timelines, the failure
// counter, and pausing.
#include "engine/graphics/camera.h"
#include "tests/game/gameplay/board_fixture.h"

namespace gameplay_test {
namespace {

// Two frames at 60 frames a second, about 0.033 s, since a sequence can only advance and be
// noticed on a frame.
constexpr double kFrameTolerance = 2.0 / 60.0;

// Compares red, green and blue within eps and ignores alpha.
bool Near(qe::Color a, qe::Color b, float eps = 0.01f) {
  return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
}

class OutcomeTest : public BoardFixture {
 protected:
  qe::Camera& cam() { return *qe::Camera::main(); }
  /// A running game whose single bottom dot, bound for ring 1, must pass a dot standing on ring 2.
  void PlayDoomedShot() {
    // The rings are kept still, so the standing dot remains in the path of the shot whenever the
    // test taps.
    Play(MakeLevel({0, 1, 0, 0}, {1, 0, 0, 0}, {}, kStill));
    Wait(0.3);
  }
  /// Frames until `name` is raised (at most `limit` seconds); its time.
  double RunUntil(const std::string& name, double limit = 3) {
    // Checks before each frame, so an event that was already raised returns at once without
    // advancing the game. The default limit of 3 s allows 180 frames. The result is the event's
    // own recorded time, or -1 if it never came, which callers catch with ASSERT_GE.
    for (int i = 0; i < static_cast<int>(limit * 60) && !FindEvent(name); ++i) Frames(1);
    return FindEvent(name) ? FindEvent(name)->t : -1;
  }
};

TEST_F(OutcomeTest, SuccessTimelineAndReports) {
  Play(MakeLevel({}, {1, 0, 0, 0}, {}, 2));
  // Set after the game has started, so the zero expected below can only come from the win.
  gm().FailTime = 3;
  Wait(0.3);
  links.clear();
  // Called to empty the list of sounds, so that the count below covers only this shot and the win.
  Sounds();
  Tap();
  const double start = RunUntil("OnSuccessStart");
  ASSERT_GE(start, 0);
  EXPECT_EQ(gm().FailTime, 0);
  // The 5 comes from the dot landing on ring 1; the rest comes from the win. The last number of
  // each SetMissionNum is the level, and mission 4 is reported for a failure too.
  EXPECT_EQ(links, (std::vector<std::string>{"AddMissionNum 5", "SetMissionNum 0 1", "SetMissionNum 1 1",
                                             "SetMissionNum 2 1", "AddMissionNum 3", "AddMissionNum 4", "RandomShowCtrl",
                                             "RateUIAutoShow"}));  // no interstitial: the ads are not ready
  // The upload made at the start of the game is still in the list, so only the last entry is
  // checked.
  EXPECT_EQ(uploads.back(), "level1");
  EXPECT_EQ(CountSounds("pass"), 1);
  const float ringAngle = gm().Rings[0].transform->eulerZ();
  Wait(0.3);
  EXPECT_TRUE(Near(cam().backgroundColor, colors().SuccessColor));
  EXPECT_GT(std::abs(AngleDiff(gm().Rings[0].transform->eulerZ(), ringAngle)), 10.f) << "the rings keep turning";
  const double complete = RunUntil("OnSuccessComplete");
  EXPECT_NEAR(complete - start, 0.4, kFrameTolerance);
  // The rings' holder has doubled in size when the completion event arrives, and must be back to 1
  // half a second later.
  EXPECT_NEAR(gm().DotsRingHoler->localScale().x, 2.f, 0.05f);
  Wait(0.5);
  EXPECT_NEAR(gm().DotsRingHoler->localScale().x, 1.f, 0.01f);
  EXPECT_TRUE(Near(cam().backgroundColor, colors().BackgroundColor));
  EXPECT_EQ(CountEvents("OnSuccessStart"), 1);
  EXPECT_EQ(CountEvents("OnSuccessComplete"), 1);
  EXPECT_EQ(CountEvents("OnFailStart"), 0);
}

TEST_F(OutcomeTest, FailureTimelineStopsEverythingAndReportsOnce) {
  // With ads ready the failure also asks for the interstitial, which the success test leaves out
  // by not setting this.
  adsReady = true;
  PlayDoomedShot();
  links.clear();
  Tap();
  const double start = RunUntil("OnFailStart");
  ASSERT_GE(start, 0);
  // There is no "AddMissionNum 5" because the shot was stopped before it could land on ring 1.
  EXPECT_EQ(links, (std::vector<std::string>{"AddMissionNum 4", "RandomShowCtrl", "ShowInterstitialAd"}));
  EXPECT_EQ(gm().FailTime, 1);
  EXPECT_FALSE(gm().playerCanShoot);
  const float ringAngle = gm().Rings[1].transform->eulerZ();
  Wait(0.45);
  EXPECT_TRUE(Near(cam().backgroundColor, colors().FailColor));
  const double complete = RunUntil("OnFailComplete");
  EXPECT_NEAR(complete - start, 0.6, kFrameTolerance);
  Wait(0.5);
  EXPECT_TRUE(Near(cam().backgroundColor, colors().BackgroundColor));
  const qe::Vec3 camPos = cam().transform().position();
  EXPECT_NEAR(camPos.x, 0, 1e-3);
  EXPECT_NEAR(camPos.y, -1, 1e-3);  // the shake came back to where it started
  EXPECT_FLOAT_EQ(gm().Rings[1].transform->eulerZ(), ringAngle) << "the rotation was killed";
  EXPECT_EQ(CountEvents("OnFailStart"), 1);
  EXPECT_EQ(CountEvents("OnFailComplete"), 1);
  EXPECT_EQ(gm().FailTime, 1);
}

TEST_F(OutcomeTest, FailCompleteArrivesOnRealTimeWhilePaused) {
  PlayDoomedShot();
  Tap();
  const double start = RunUntil("OnFailStart");
  // Falls between the end of the fade and the completion at 0.6 s, so about 0.25 s of the sequence
  // is left to run under the pause.
  Wait(0.35);  // the fade to the failure colour has ended
  engine->NotifyPause(true);
  EXPECT_EQ(engine->time().timeScale, 0);
  const double complete = RunUntil("OnFailComplete");
  // Same length as without a pause: the rest of the sequence must not depend on scaled time, which
  // stands at 0 here.
  EXPECT_NEAR(complete - start, 0.6, kFrameTolerance);
  engine->NotifyPause(false);
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_EQ(engine->time().targetFrameRate, 60);
}

TEST_F(OutcomeTest, PauseStopsTheBoardAndResumeRestartsIt) {
  Play(MakeLevel({3, 0, 0, 0}, {2, 0, 0, 0}, {}, 2));
  Wait(0.3);
  // Set to a value other than 60, so the check after resuming shows that the rate was written and
  // not merely left alone.
  engine->time().targetFrameRate = 30;
  engine->NotifyPause(true);
  const float angle = gm().Rings[0].transform->eulerZ();
  // Frames go on running for this second, but the ring must not turn at all.
  Wait(1);
  EXPECT_FLOAT_EQ(gm().Rings[0].transform->eulerZ(), angle);
  engine->NotifyPause(false);
  EXPECT_EQ(engine->time().targetFrameRate, 60);
  Wait(0.3);
  EXPECT_GT(std::abs(AngleDiff(gm().Rings[0].transform->eulerZ(), angle)), 10.f);
  EXPECT_FALSE(gm().isGameOver);
}

TEST_F(OutcomeTest, EachSequenceReportsCallsAndFlashesItsOwnWay) {
  // One row per sequence. Times are seconds after the call, and flashAt must come before
  // completeAt, because the colour is sampled first and the completion event awaited afterwards.
  struct Case {
    const char* name;
    void (GameManager::*run)();
    std::vector<std::string> links;
    std::vector<std::string> uploads;
    int failTime;  // from 3
    const char* sound;
    const char* startEvent;
    const char* completeEvent;
    double completeAt;
    qe::Color ColorManager::*flash;
    double flashAt;
  };
  const std::vector<std::string> pass = {"SetMissionNum 0 1", "SetMissionNum 1 1", "SetMissionNum 2 1",
                                         "AddMissionNum 3", "AddMissionNum 4"};
  // Takes the list by value, so each case extends its own copy and the shared one stays as it is.
  auto with = [](std::vector<std::string> v, std::initializer_list<const char*> more) {
    for (const char* m : more) v.push_back(m);
    return v;
  };
  // The mode switch looks like a failure in sound, events and timing, but sends no links or
  // uploads and leaves the count at 3. The unlock reports like a success, yet asks for no
  // interstitial even though ads are ready.
  const Case cases[] = {
      {"replay (failure)", &GameManager::Animation_Camera_Game_Over, {"AddMissionNum 4", "RandomShowCtrl", "ShowInterstitialAd"},
       {"fail1"}, 4, "fail", "OnFailStart", "OnFailComplete", 0.6, &ColorManager::FailColor, 0.45},
      {"success", &GameManager::Animation_Camera_Success,
       with(pass, {"RandomShowCtrl", "RateUIAutoShow", "ShowInterstitialAd"}), {"level1"}, 0, "pass",
       "OnSuccessStart", "OnSuccessComplete", 0.4, &ColorManager::SuccessColor, 0.3},
      {"unlock", &GameManager::Animation_Camera_Unlock, with(pass, {"RandomAppsHide"}), {"level1"}, 0, "pass",
       "OnSuccessStart", "OnSuccessComplete", 0.4, &ColorManager::UnlockColor, 0.3},
      {"mode switch", &GameManager::Animation_Camera_Blcak, {}, {}, 3, "fail", "OnFailStart", "OnFailComplete", 0.6,
       &ColorManager::BlackMode, 0.45},
  };
  adsReady = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh game, since only the first sequence triggered in a game takes
    // effect.
    Play(MakeLevel({}, {2, 0, 0, 0}, {}, 2));
    Wait(0.2);
    gm().FailTime = 3;
    // Cleared after Play, because starting a game sends links and uploads of its own.
    links.clear();
    uploads.clear();
    gameEvents.clear();
    Sounds();
    (gm().*c.run)();
    // Read with no frame run since the call, so it is the moment the sequence began. Event times
    // are compared with it, so they have to be on the unscaled clock too.
    const double t0 = engine->time().unscaledTime;
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_FALSE(gm().playerCanShoot);
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(uploads, c.uploads);
    EXPECT_EQ(gm().FailTime, c.failTime);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<std::string, bool>>{{c.sound, false}}));
    // The start event is raised inside the call itself, not on a later frame.
    ASSERT_EQ(gameEvents.size(), 1u);
    EXPECT_EQ(gameEvents[0].name, c.startEvent);
    // A second trigger in the same game does nothing.
    (gm().*c.run)();
    gm().Animation_Camera_Game_Over();
    EXPECT_EQ(gm().FailTime, c.failTime);
    EXPECT_EQ(gameEvents.size(), 1u);
    Wait(c.flashAt);
    EXPECT_TRUE(Near(cam().backgroundColor, colors().*(c.flash)));
    RunUntil(c.completeEvent);
    ASSERT_EQ(gameEvents.size(), 2u);
    EXPECT_EQ(gameEvents[1].name, c.completeEvent);
    EXPECT_NEAR(gameEvents[1].t - t0, c.completeAt, kFrameTolerance);
    // Leaves time for a late or repeated event from the ignored triggers to show up.
    Wait(1);
    EXPECT_EQ(gameEvents.size(), 2u);
    EXPECT_TRUE(uploads.size() == c.uploads.size());
  }
}

TEST_F(OutcomeTest, FiveFailuresOfferTheLockButtonAndAWinResetsTheCount) {
  adsReady = true;
  for (int i = 0; i < 5; ++i) {
    Play(MakeLevel({}, {1, 0, 0, 0}));
    gm().Animation_Camera_Game_Over();
    // Longer than the 0.6 s a failure takes, so each sequence has finished before the next game
    // starts.
    Wait(0.7);
  }
  EXPECT_EQ(gm().FailTime, 5);
  // The mode switch leaves the count alone.
  Play(MakeLevel({}, {1, 0, 0, 0}));
  gm().Animation_Camera_Blcak();
  Wait(0.7);
  // Emptied just before Play, so the list holds only what starting a game sends. The lock button
  // depends on the count at that moment: shown at 5, hidden after the win has set it to 0.
  links.clear();
  Play(MakeLevel({}, {1, 0, 0, 0}));
  EXPECT_EQ(links, std::vector<std::string>{"ShowLockBtn"});
  gm().Animation_Camera_Success();
  EXPECT_EQ(gm().FailTime, 0);
  Wait(0.5);
  links.clear();
  Play(MakeLevel({}, {1, 0, 0, 0}));
  EXPECT_EQ(links, std::vector<std::string>{"HideLockBtn"});
}

TEST_F(OutcomeTest, ModeSwitchWithNoGameRunningChangesNothing) {
  gm().FailTime = 2;
  // Both calls need a running game; without one they must neither raise events nor touch the count
  // of 2.
  gm().Animation_Camera_Blcak();  // before the first game
  gm().Animation_Camera_Game_Over();
  Wait(1);
  EXPECT_TRUE(gameEvents.empty());
  EXPECT_EQ(gm().FailTime, 2);
  EXPECT_TRUE(uploads.empty());
}

TEST_F(OutcomeTest, ReportsOfAFoldedLevelCarryTheRequestedNumber) {
  // 1201 folds to entry 101. Filling all 1200 places with the same level makes the board known
  // wherever the fold lands, while the reports must still say 1201.
  std::vector<Level> levels(1200, MakeLevel({}, {1, 0, 0, 0}, {}, 2));
  table() = levels;
  Play(1201);
  Wait(0.3);
  links.clear();
  Tap();
  RunUntil("OnSuccessStart");
  EXPECT_EQ(uploads, (std::vector<std::string>{"start1201", "level1201"}));
  EXPECT_EQ(links, (std::vector<std::string>{"AddMissionNum 5", "SetMissionNum 0 1201", "SetMissionNum 1 1201",
                                             "SetMissionNum 2 1201", "AddMissionNum 3", "AddMissionNum 4", "RandomShowCtrl",
                                             "RateUIAutoShow"}));
}

}  // namespace
}  // namespace gameplay_test
