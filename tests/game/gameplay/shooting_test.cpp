// Taps, shots, landings and contacts.
#include "engine/core/component.h"
#include "engine/graphics/particle_system.h"
#include "tests/game/gameplay/board_fixture.h"

namespace gameplay_test {
namespace {

using ShootingTest = BoardFixture;

TEST_F(ShootingTest, BottomQueueAloneShootsOneDotPerTapAndItJoinsItsRing) {
  Play(MakeLevel({}, {3, 0, 0, 0}, {}, 2));
  Wait(0.3);
  Sounds();
  Tap();
  EXPECT_EQ(gm().CoreNum, 2);
  EXPECT_EQ(gm().CoreNumTxt->text, "2");
  EXPECT_EQ(gm().BottomDotsList.size(), 2u);
  EXPECT_FALSE(gm().playerCanShoot);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<std::string, bool>>{{"shot", false}}));
  Wait(0.15);
  ASSERT_EQ(DotsOn(gm().Rings[0].transform).size(), 1u);
  const Dot* placed = DotsOn(gm().Rings[0].transform)[0];
  EXPECT_NEAR(RingDistance(placed), 4.35f, 0.02f);
  EXPECT_TRUE(placed->canHit());
  EXPECT_TRUE(gm().playerCanShoot);
  EXPECT_EQ(links, (std::vector<std::string>{"HideLockBtn", "AddMissionNum 5"}));
  // A burst in the dot's colour plays where it landed.
  auto bursts = gm().PSParent->gameObject().GetComponentsInChildren<qe::ParticleSystem>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->startColor, placed->DotSprite->color);
  // It turns with the ring from now on.
  const float a0 = AngleOf(placed->transform().position());
  Wait(0.3);
  EXPECT_GT(std::abs(AngleDiff(AngleOf(placed->transform().position()), a0)), 20.f);
  EXPECT_NEAR(RingDistance(placed), 4.35f, 0.02f);
}

TEST_F(ShootingTest, NumbersOnTurningRingsStayUpright) {
  Play(MakeLevel({}, {2, 0, 0, 0}, {1, 0, 0, 0}, 2));
  Wait(0.3);
  Tap();
  Wait(0.7);  // the ring turns about 125 degrees
  auto placed = DotsOn(gm().Rings[0].transform);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_GT(std::abs(AngleDiff(gm().Rings[0].transform->eulerZ(), 0)), 60.f);
  for (const Dot* d : placed) EXPECT_NEAR(AngleDiff(d->textNum->transform().eulerZ(), 0), 0, 0.01f);
}

TEST_F(ShootingTest, BothQueuesShootTogetherAndTheLongerOneGoesOnAlone) {
  Play(MakeLevel({}, {2, 0, 1, 0}, {1, 0, 0, 0}, 2));
  Wait(0.3);
  Sounds();
  Tap();
  EXPECT_EQ(gm().CoreNum, 2);
  EXPECT_EQ(CountSounds("shot"), 2);
  Wait(0.15);
  auto onRing1 = DotsOn(gm().Rings[0].transform);
  ASSERT_EQ(onRing1.size(), 2u);
  // One came up from below, one down from above: opposite points of ring 1.
  EXPECT_NEAR(std::abs(AngleDiff(AngleOf(onRing1[0]->transform().position()), AngleOf(onRing1[1]->transform().position()))),
              180.f, 8.f);
  EXPECT_TRUE(gm().TopDotsList.empty());
  Wait(0.5);
  Tap();
  EXPECT_EQ(gm().CoreNum, 1);
  EXPECT_EQ(CountSounds("shot"), 1);
  Wait(0.6);
  Tap();
  Wait(0.15);
  EXPECT_EQ(DotsOn(gm().Rings[0].transform).size(), 3u);
  ASSERT_EQ(DotsOn(gm().Rings[2].transform).size(), 1u);
  EXPECT_NEAR(RingDistance(DotsOn(gm().Rings[2].transform)[0]), 7.85f, 0.02f);
  EXPECT_EQ(gm().CoreNum, 0);
}

TEST_F(ShootingTest, MissionProgressPerRingAndUnassignedDotsJoinRingOne) {
  Play(MakeLevel({}, {2, 1, 1, 1}, {}, 2));
  ASSERT_FALSE(gm().BottomDotsList.empty());
  gm().BottomDotsList[0]->Set_Ring_ID(0);  // never assigned
  for (int shot = 0; shot < 5; ++shot) {
    Wait(0.45);
    Tap();
  }
  Wait(0.2);
  std::vector<std::string> missions;
  for (auto& l : links)
    if (l.rfind("AddMissionNum", 0) == 0) missions.push_back(l);
  // The ring-0 dot counts for nothing; the rest count 5 to 8 by ring; the win adds 3.
  EXPECT_EQ(missions, (std::vector<std::string>{"AddMissionNum 5", "AddMissionNum 6", "AddMissionNum 7",
                                                "AddMissionNum 8", "AddMissionNum 3", "AddMissionNum 4"}));
  EXPECT_EQ(DotsOn(gm().Rings[0].transform).size(), 2u);
  for (const Dot* d : DotsOn(gm().Rings[0].transform)) EXPECT_NEAR(RingDistance(d), 4.35f, 0.02f);
  EXPECT_EQ(CountEvents("OnSuccessStart"), 1);
}

TEST_F(ShootingTest, IgnoredTaps) {
  Play(MakeLevel({}, {4, 0, 0, 0}, {}, 2));
  Wait(0.3);
  // A game button took the tap: it does not shoot, the next one does.
  gm().isButtom = true;
  Tap();
  EXPECT_FALSE(gm().isButtom);
  EXPECT_EQ(gm().CoreNum, 4);
  Tap();
  EXPECT_EQ(gm().CoreNum, 3);
  // A tap while a dot flies goes nowhere.
  Tap();
  EXPECT_EQ(gm().CoreNum, 3);
  Wait(0.5);
  // A window blocks the board: the play button shows (once) and taps go nowhere.
  InputTouch::BLOCK_INPUT = true;
  links.clear();
  Frames(3);
  EXPECT_TRUE(playButtonShown);
  Tap();
  Wait(0.2);
  EXPECT_EQ(gm().CoreNum, 3);
  EXPECT_EQ(links, std::vector<std::string>{"ShowPlayBtn"});
  InputTouch::BLOCK_INPUT = false;
  Frames(1);
  EXPECT_FALSE(playButtonShown);
  Tap();
  EXPECT_EQ(gm().CoreNum, 2);
}

TEST_F(ShootingTest, SuccessComesWithTheLastLandingNotTheTap) {
  Play(MakeLevel({}, {2, 0, 0, 0}, {}, 2));
  Wait(0.3);
  Tap();
  Wait(0.5);
  Sounds();
  Tap();
  EXPECT_TRUE(gm().BottomDotsList.empty());
  EXPECT_FALSE(gm().isSuccess);
  EXPECT_FALSE(gm().isGameOver);
  EXPECT_EQ(CountEvents("OnSuccessStart"), 0);
  Wait(0.15);
  EXPECT_TRUE(gm().isSuccess);
  EXPECT_TRUE(gm().isGameOver);
  EXPECT_EQ(CountEvents("OnSuccessStart"), 1);
  EXPECT_EQ(CountSounds("pass"), 1);
  // Taps after the game are ignored.
  Tap();
  Wait(0.2);
  EXPECT_EQ(CountSounds("shot"), 0);
}

TEST_F(ShootingTest, BothFinalDotsInTheAirWinOnlyWhenTheLastOneLands) {
  // The last tap fires both queues' final dots; the first to land must not win while
  // the other is still flying: both join their rings, then the level is won once.
  Play(MakeLevel({}, {1, 0, 0, 0}, {0, 0, 0, 1}, kStill));
  Wait(0.3);
  links.clear();
  Tap();
  Wait(0.3);
  EXPECT_TRUE(gm().isSuccess);
  EXPECT_EQ(CountEvents("OnSuccessStart"), 1);
  EXPECT_EQ(DotsOn(gm().Rings[0].transform).size(), 1u);
  EXPECT_EQ(DotsOn(gm().Rings[3].transform).size(), 1u);
  EXPECT_EQ(links, (std::vector<std::string>{"AddMissionNum 5", "AddMissionNum 8", "SetMissionNum 0 1", "SetMissionNum 1 1",
                                             "SetMissionNum 2 1", "AddMissionNum 3", "AddMissionNum 4", "RandomShowCtrl", "RateUIAutoShow"}));
}

TEST_F(ShootingTest, TheOtherFinalDotLandingOnADotFailsTheLevel) {
  // The bottom dot lands first and clean; the top one lands 0.75 units beside a standing
  // dot (the two overlap only in the very last stretch of its flight). That contact fails
  // the level: no success, the top dot never joins ring 1.
  Play(MakeLevel({1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, kStill));
  Wait(0.3);
  ASSERT_EQ(DotsOn(gm().Rings[0].transform).size(), 1u);
  Dot* standing = DotsOn(gm().Rings[0].transform)[0];
  standing->transform().SetPosition({0.75f, 4.285f, 0});
  Tap();
  Wait(0.3);
  EXPECT_FALSE(gm().isSuccess);
  EXPECT_EQ(CountEvents("OnSuccessStart"), 0);
  EXPECT_EQ(CountEvents("OnFailStart"), 1);
  EXPECT_EQ(gm().FailTime, 1);
  EXPECT_EQ(DotsOn(gm().Rings[1].transform).size(), 1u);
  EXPECT_EQ(DotsOn(gm().Rings[0].transform).size(), 1u);
}

TEST_F(ShootingTest, ContactDuringTheLastFlightFailsOnceAndNoSuccessFollows) {
  // A dot stands on ring 2 right at the bottom entry; the last dot, bound for ring 1,
  // must pass it.
  Play(MakeLevel({0, 1, 0, 0}, {1, 0, 0, 0}, {}, kStill));
  Wait(0.3);
  Sounds();
  Tap();
  Wait(2);
  EXPECT_FALSE(gm().isSuccess);
  EXPECT_EQ(CountEvents("OnSuccessStart"), 0);
  EXPECT_EQ(CountEvents("OnFailStart"), 1);
  EXPECT_EQ(CountEvents("OnFailComplete"), 1);
  EXPECT_EQ(gm().FailTime, 1);
  EXPECT_EQ(uploads, (std::vector<std::string>{"start1", "fail1"}));
  EXPECT_EQ(CountSounds("fail"), 1);
  // The shot dot stopped where it first touched the ring-2 dot (below it, one dot width
  // apart), with both colliders off; it never joined ring 1.
  EXPECT_TRUE(DotsOn(gm().Rings[0].transform).empty());
  const auto blockers = DotsOn(gm().Rings[1].transform);
  ASSERT_EQ(blockers.size(), 1u);
  const Dot* shot = nullptr;
  for (qe::Transform* c : gm().BottomDotsListHolder->children()) shot = c->gameObject().GetComponent<Dot>();
  ASSERT_NE(shot, nullptr);
  const qe::Vec3 b = blockers[0]->transform().position();
  const qe::Vec3 s = shot->transform().position();
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(b.y - s.y, BoardContent::kDotDiameter, 0.02f);
  EXPECT_FALSE(shot->canHit());
  EXPECT_FALSE(blockers[0]->canHit());
}

TEST_F(ShootingTest, CrowdedRingFailsExactlyOnce) {
  // Forty dots on ring 1 overlap their neighbours: forty contacts, both sides told, one failure.
  Play(MakeLevel({40, 0, 0, 0}, {1, 0, 0, 0}, {}, kStill));
  Wait(1.5);
  EXPECT_EQ(gm().FailTime, 1);
  EXPECT_EQ(CountEvents("OnFailStart"), 1);
  EXPECT_EQ(CountEvents("OnFailComplete"), 1);
  EXPECT_EQ(std::count(uploads.begin(), uploads.end(), "fail1"), 1);
  EXPECT_EQ(CountSounds("fail"), 1);
}

/// Records where a dot was at every physics step (where the physics sees it).
struct StepProbe : qe::ComponentOf<StepProbe> {
  Dot* dot = nullptr;
  std::vector<float> ys;
  void FixedUpdate() override {
    if (dot && dot->canHit()) ys.push_back(dot->transform().position().y);
  }
};

TEST_F(ShootingTest, FastDotCrossingARingDotBetweenStepsFailsAndStopsWhereItTouched) {
  // Small colliders: the dot flies about 1.7 units a step, far more than the 0.3 units
  // over which two of them touch, so no step ends with the two overlapping.
  const float r = 0.15f;
  SpawnManager::instance->DotPrefab->GetComponent<qe::CircleCollider2D>()->SetRadius(r);
  for (int ring = 2; ring <= 4; ++ring) {
    std::array<int, 4> on{};
    on[static_cast<std::size_t>(ring - 1)] = 1;
    Play(MakeLevel(on, {1, 0, 0, 0}, {}, kStill));
    Wait(0.3);
    auto& probe = engine->CreateGameObject("Probe").AddComponent<StepProbe>();
    ASSERT_FALSE(gm().BottomDotsList.empty()) << "ring " << ring;
    probe.dot = gm().BottomDotsList[0];
    const auto standing = DotsOn(ring == 2   ? gm().Rings[1].transform
                                 : ring == 3 ? gm().Rings[2].transform
                                             : gm().Rings[3].transform);
    ASSERT_EQ(standing.size(), 1u) << "ring " << ring;
    const Dot* blocker = standing[0];
    const float by = blocker->transform().position().y;
    Tap();
    Wait(1);
    EXPECT_TRUE(gm().isGameOver) << "ring " << ring;
    EXPECT_EQ(gm().FailTime, ring - 1) << "ring " << ring;
    EXPECT_TRUE(DotsOn(gm().Rings[0].transform).empty()) << "ring " << ring;
    for (float y : probe.ys) EXPECT_GT(std::abs(y - by), 2 * r) << "a step ended with the dots touching, ring " << ring;
    EXPECT_NEAR(probe.dot->transform().position().y, by - 2 * r, 0.02f) << "ring " << ring;
    engine->Destroy(probe.gameObject());
    Wait(0.1);
  }
}

}  // namespace
}  // namespace gameplay_test
