// Building a board from a level record: queues, rings, colours, markers, the lock button,
// single-colour mode and the ring rotation.
#include <algorithm>
#include <set>

#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "game/gameplay/fans_manager.h"
#include "game/gameplay/ring.h"
#include "tests/game/gameplay/board_fixture.h"

namespace gameplay_test {
namespace {

// Ring numbers are read in queue order, so comparing with a literal list checks the assignment and
// the order at once.
std::vector<int> RingsOf(const std::vector<Dot*>& q) {
  std::vector<int> v;
  for (const Dot* d : q) v.push_back(d->ringID);
  return v;
}
// A switched-off label is returned as "-", so a hidden number cannot pass as a shown one, whatever
// text the label still holds.
std::vector<std::string> LabelsOf(const std::vector<Dot*>& q) {
  std::vector<std::string> v;
  for (const Dot* d : q) v.push_back(d->textNum->gameObject().activeSelf() ? d->textNum->text : "-");
  return v;
}

using BoardSetupTest = BoardFixture;

TEST_F(BoardSetupTest, QueuesAreNumberedInOrderAndAssignedRingByRing) {
  // The bottom counts {2, 1, 0, 3} expand ring by ring to 1, 1, 2, 4, 4, 4, and the top counts {1,
  // 0, 2, 0} to 1, 3, 3. Labels start again at 1 in each queue.
  Play(MakeLevel({3, 0, 0, 0}, {2, 1, 0, 3}, {1, 0, 2, 0}, kStill));
  EXPECT_EQ(RingsOf(gm().BottomDotsList), (std::vector<int>{1, 1, 2, 4, 4, 4}));
  EXPECT_EQ(LabelsOf(gm().BottomDotsList), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(RingsOf(gm().TopDotsList), (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(LabelsOf(gm().TopDotsList), (std::vector<std::string>{"1", "2", "3"}));
  for (const Dot* d : gm().BottomDotsList) EXPECT_FALSE(d->isTopLine);
  for (const Dot* d : gm().TopDotsList) EXPECT_TRUE(d->isTopLine);
  // The three set-up dots are not counted: only queued dots are still to shoot.
  EXPECT_EQ(gm().CoreNum, 9);
  EXPECT_EQ(gm().CoreNumTxt->text, "9");
  // Queued dots must not register hits yet, unlike set-up dots, for which canHit() is expected to
  // be true as soon as the board stands.
  for (const Dot* d : gm().BottomDotsList) EXPECT_FALSE(d->canHit());
  EXPECT_FALSE(gm().isGameOver);
  EXPECT_TRUE(gm().playerCanShoot);
  EXPECT_FALSE(gm().isSuccess);
}

TEST_F(BoardSetupTest, TopQueueLongerThanBottomSendsItsTailToRingFour) {
  // The top queue has six dots against two at the bottom, so filling it must not stop at the
  // bottom queue's length: places three to six all go to ring 4.
  Play(MakeLevel({}, {2, 0, 0, 0}, {1, 0, 1, 4}, kStill));
  EXPECT_EQ(RingsOf(gm().BottomDotsList), (std::vector<int>{1, 1}));
  EXPECT_EQ(RingsOf(gm().TopDotsList), (std::vector<int>{1, 3, 4, 4, 4, 4}));
}

TEST_F(BoardSetupTest, ShuffleKeepsNumbersAndRingCountsButMixesRings) {
  // The flag gathers over all four games, because one shuffle may rightly come out in sorted
  // order.
  bool mixed = false;
  for (int game = 0; game < 4; ++game) {
    Play(MakeLevel({}, {2, 2, 2, 2}, {3, 0, 0, 1}, kStill, true));
    EXPECT_EQ(LabelsOf(gm().BottomDotsList), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    auto rings = RingsOf(gm().BottomDotsList);
    // This has to run before the sort below, which destroys the order being tested.
    mixed |= !std::is_sorted(rings.begin(), rings.end());
    std::sort(rings.begin(), rings.end());
    EXPECT_EQ(rings, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    auto top = RingsOf(gm().TopDotsList);
    std::sort(top.begin(), top.end());
    // Sorted, the counts {3, 0, 0, 1} read 1, 1, 1, 4. Each queue is shuffled within itself, so no
    // ring number crosses to the other queue.
    EXPECT_EQ(top, (std::vector<int>{1, 1, 1, 4}));
    // Each dot's colour follows the ring it was given.
    for (const Dot* d : gm().BottomDotsList) EXPECT_EQ(d->DotSprite->color, RingColor(d->ringID));
  }
  EXPECT_TRUE(mixed) << "four shuffled games all kept the plain order";
}

TEST_F(BoardSetupTest, ShuffledQueueOfOneDotGetsItsRing) {
  // The smallest shuffle: with one dot in each queue there is nothing to swap, so rings 3 and 2
  // are the only right answers.
  Play(MakeLevel({}, {0, 0, 1, 0}, {0, 1, 0, 0}, kStill, true));
  EXPECT_EQ(RingsOf(gm().BottomDotsList), (std::vector<int>{3}));
  EXPECT_EQ(RingsOf(gm().TopDotsList), (std::vector<int>{2}));
}

TEST_F(BoardSetupTest, MarkersAndRingsShowOnlyWhatTheLevelUses) {
  struct Case {
    Level level;
    bool bottomLine, topLine;
    std::array<bool, 4> rings;
  };
  // A ring shows when any of its three counts is above zero. In the third row ring 3 has set-up
  // dots alone, ring 4 a bottom dot and ring 1 a top dot, while ring 2 has none and stays hidden.
  const Case cases[] = {
      {MakeLevel({0, 0, 0, 0}, {3, 0, 0, 0}), true, false, {true, false, false, false}},
      {MakeLevel({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 0}), false, true, {false, true, false, false}},
      {MakeLevel({0, 0, 4, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}), true, true, {true, false, true, true}},
      {MakeLevel({0, 0, 0, 0}, {0, 0, 0, 0}), false, false, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    // The cases share one scene, so each board must also undo the last one: ring 1 goes on, off,
    // on and off again through the four rows.
    Play(c.level);
    EXPECT_EQ(gm().BottomLine->activeSelf(), c.bottomLine);
    EXPECT_EQ(gm().TopLine->activeSelf(), c.topLine);
    EXPECT_EQ(gm().BottomDotsList.empty(), !c.bottomLine);
    EXPECT_EQ(gm().TopDotsList.empty(), !c.topLine);
    Ring* rings[4] = {gm().Rings[0].ring, gm().Rings[1].ring, gm().Rings[2].ring, gm().Rings[3].ring};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rings[k]->gameObject().activeSelf(), c.rings[static_cast<std::size_t>(k)]) << k + 1;
  }
  // A hidden ring still turns.
  const float before = gm().Rings[1].transform->eulerZ();
  // Ring 2 holds no dots in this level, so it is hidden while its rotation is measured.
  Play(MakeLevel({}, {1, 0, 0, 0}, {}, 2));
  Wait(0.5);
  EXPECT_GT(std::abs(AngleDiff(gm().Rings[1].transform->eulerZ(), before)), 10.f);
}

TEST_F(BoardSetupTest, ColoursFollowTheThemeAndThePalette) {
  const int n = static_cast<int>(colors().DotColors.size());
  std::set<int> psNums;
  // The colour indices can differ from game to game, so the range checks are repeated over thirty
  // boards.
  for (int game = 0; game < 30; ++game) {
    Play(MakeLevel({1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, kStill));
    ASSERT_GE(gm().ThemeColorID, 0);
    ASSERT_LT(gm().ThemeColorID, n);
    ASSERT_GE(gm().PSNum, 0);
    ASSERT_LT(gm().PSNum, n - 1);  // the last entry is never drawn for the centre ball
    psNums.insert(gm().PSNum);
    // Two objects hold the centre ball's colour index, and they have to agree after each new
    // board.
    EXPECT_EQ(colors().PSNum, gm().PSNum);
    EXPECT_EQ(gm().CoreBall->gameObject().GetComponentInChildren<qe::SpriteRenderer>()->color,
              colors().Palette(gm().PSNum));
    Ring* rings[4] = {gm().Rings[0].ring, gm().Rings[1].ring, gm().Rings[2].ring, gm().Rings[3].ring};
    for (int k = 1; k <= 4; ++k) {
      // Ring k takes palette entry ThemeColorID + 2k, so with a theme of 0 the rings use entries
      // 2, 4, 6 and 8, as far as the palette reaches before it wraps.
      EXPECT_EQ(rings[k - 1]->ringColor, RingColor(k));
      // Red, green and blue come from the palette, but the line's alpha is fixed at 0.95.
      EXPECT_EQ(rings[k - 1]->ringLine->color, qe::Color(RingColor(k).r, RingColor(k).g, RingColor(k).b, 0.95f));
      EXPECT_FLOAT_EQ(rings[k - 1]->ringWidth, gm().sizeDot / 10);
    }
    for (qe::Transform* t : {gm().Rings[0].transform, gm().Rings[1].transform, gm().Rings[2].transform, gm().Rings[3].transform})
      for (const Dot* d : DotsOn(t)) EXPECT_EQ(d->DotSprite->color, RingColor(d->ringID));
    for (auto* q : {&gm().BottomDotsList, &gm().TopDotsList})
      for (const Dot* d : *q) EXPECT_EQ(d->DotSprite->color, RingColor(d->ringID));
  }
  // At least four different indices must turn up, which a centre colour chosen once and kept would
  // fail.
  EXPECT_GT(psNums.size(), 3u);
}

TEST_F(BoardSetupTest, SetUpDotsStandEvenlySpacedOnTheirRing) {
  const float entry[4] = {4.35f, 6.15f, 7.85f, 9.65f};
  // The four counts all differ, so dots placed on the wrong ring would show up in the size check.
  const int counts[4] = {4, 3, 5, 7};
  Play(MakeLevel({counts[0], counts[1], counts[2], counts[3]}, {1, 0, 0, 0}, {}, kStill));
  qe::Transform* rings[4] = {gm().Rings[0].transform, gm().Rings[1].transform, gm().Rings[2].transform, gm().Rings[3].transform};
  for (int k = 0; k < 4; ++k) {
    const auto dots = DotsOn(rings[k]);
    ASSERT_EQ(static_cast<int>(dots.size()), counts[k]) << "ring " << k + 1;
    std::vector<float> angles;
    for (const Dot* d : dots) {
      EXPECT_NEAR(Distance(d->transform().position()), entry[k], 1e-3f);
      EXPECT_EQ(d->ringID, k + 1);
      EXPECT_EQ(d->gameObject().name(), "ringID" + std::to_string(k + 1));
      EXPECT_TRUE(d->canHit());
      EXPECT_FALSE(d->textNum->gameObject().activeSelf());
      angles.push_back(AngleOf(d->transform().position()));
    }
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i < angles.size(); ++i) {
      // The last dot is compared with the first one a full turn on, so the gap across zero degrees
      // is checked too. Four dots need gaps of 90 degrees, seven about 51.43.
      const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360;
      EXPECT_NEAR(next - angles[i], 360.f / counts[k], 0.05f) << "ring " << k + 1;
    }
  }
  // Four dots standing still on separate rings touch nothing: the game goes on.
  Wait(1);
  EXPECT_FALSE(gm().isGameOver);
}

TEST_F(BoardSetupTest, QueuesSlideIntoTheirRowsAndTheCoreOffsetComesFromTheHolder) {
  Play(MakeLevel({}, {3, 0, 0, 0}, {0, 2, 0, 0}, kStill));
  EXPECT_FLOAT_EQ(gm().CoreDisplacement, -7);
  // The spacing unit is one dot diameter plus a tenth, which leaves a small gap between neighbours
  // in a row.
  EXPECT_NEAR(gm().sizeDot, BoardContent::kDotDiameter * 1.1f, 1e-5f);
  // The dots slide to their places, so positions are compared only once the movement has had time
  // to end.
  Wait(0.3);
  const float s = gm().sizeDot, cd = gm().CoreDisplacement;
  for (std::size_t i = 0; i < gm().BottomDotsList.size(); ++i) {
    const qe::Vec3 p = gm().BottomDotsList[i]->transform().position();
    EXPECT_NEAR(p.x, s * i, 1e-3);
    // Each bottom dot stands one spacing further right and half a spacing lower. With an offset of
    // -7, the third is at x = 2s, y = -13 - s.
    EXPECT_NEAR(p.y, cd - 6 - 0.5f * s * i, 1e-3);
  }
  for (std::size_t i = 0; i < gm().TopDotsList.size(); ++i) {
    const qe::Vec3 p = gm().TopDotsList[i]->transform().position();
    EXPECT_NEAR(p.x, -s * i, 1e-3);
    // The top row is the bottom row turned half around the centre: its second dot is at x = -s, y
    // = 13 + 0.5s.
    EXPECT_NEAR(p.y, 6 - cd + 0.5f * s * i, 1e-3);
  }
}

TEST_F(BoardSetupTest, LockButtonNeedsFiveFailuresAndReadyAds) {
  struct Case {
    int failTime;
    bool ready;
    const char* expected;
  };
  for (const Case c : {Case{4, true, "HideLockBtn"}, Case{5, true, "ShowLockBtn"}, Case{9, true, "ShowLockBtn"},
                       Case{5, false, "HideLockBtn"}, Case{0, false, "HideLockBtn"}}) {
    // The assertion compares the whole list, so calls from the scene start and the previous case
    // must go first. It also shows that building a board makes no other recorded call.
    links.clear();
    gm().FailTime = c.failTime;
    adsReady = c.ready;
    Play(MakeLevel({}, {1, 0, 0, 0}));
    ASSERT_EQ(links, std::vector<std::string>{c.expected}) << c.failTime << " " << c.ready;
  }
}

TEST_F(BoardSetupTest, FoldedLevelsBuildTheirEntryAndReportTheRequestedNumber) {
  std::vector<Level> levels;
  // Queue lengths repeat in a cycle of seven, so neighbouring entries differ and the length hints
  // at which entry was built.
  for (int i = 1; i <= 1200; ++i) levels.push_back(MakeLevel({}, {1 + i % 7, 0, 0, 0}));
  table() = levels;
  Play(1201);
  // With 1200 entries, request 1201 folds to entry 101, not to entry 1. That entry has 1 + 101 % 7
  // = 4 dots, while the progress number and the analytics event keep 1201.
  EXPECT_EQ(gm().Level(), 101);
  EXPECT_EQ(gm().levelDataNum, 1201);
  EXPECT_EQ(gm().BottomDotsList.size(), static_cast<std::size_t>(1 + 101 % 7));
  EXPECT_EQ(uploads, std::vector<std::string>{"start1201"});
}

TEST_F(BoardSetupTest, LevelOutsideTheTableLeavesAnEmptyBoardThatIgnoresTaps) {
  Play(MakeLevel({2, 0, 0, 0}, {3, 0, 0, 0}, {}, kStill));
  // The table has one entry, so these are the number just below it, a negative one and the number
  // just past its end.
  for (int bad : {0, -5, 2}) {
    Play(bad);
    EXPECT_TRUE(gm().isGameOver) << bad;
    EXPECT_TRUE(gm().BottomDotsList.empty());
    EXPECT_TRUE(DotsOn(gm().Rings[0].transform).empty());  // the old board was cleared
    Tap();
    // Tap() ends by lifting the pointer without running a frame, so the release is processed only
    // during this wait.
    Wait(0.2);
    EXPECT_EQ(CountSounds("shot"), 0);
  }
}

TEST_F(BoardSetupTest, RingsTurnInOppositeSensesAndRelaunchEveryCycle) {
  // Linear, 2 s a cycle, turning left: rings 1 and 3 head for -RotateNum, 2 and 4 for +RotateNum.
  Play(MakeLevel({}, {1, 1, 1, 1}, {}, 2));
  const int rot = gm().RotateNum;
  ASSERT_GE(rot, 360);
  ASSERT_LT(rot, 500);
  qe::Transform* rings[4] = {gm().Rings[0].transform, gm().Rings[1].transform, gm().Rings[2].transform, gm().Rings[3].transform};
  float start[4];
  // The start angles are read, not taken as zero, because the first cycle runs from wherever a
  // ring stands.
  for (int k = 0; k < 4; ++k) start[k] = rings[k]->eulerZ();
  Wait(0.5);  // a quarter of the first cycle
  for (int k = 0; k < 4; ++k) {
    const float sense = (k % 2 == 0) ? -1.f : 1.f;
    const float first = sense * rot - start[k];  // the first cycle covers the whole difference
    // For RotateNum 400 and a start at 0, ring 1 should stand near -100 and ring 2 near 100 after
    // a quarter. The tolerance is about one frame of turning: 200 degrees a second is 3.3 a frame.
    EXPECT_NEAR(AngleDiff(rings[k]->eulerZ(), start[k] + first / 4), 0, 4.f) << "ring " << k + 1;
  }
  // Later cycles start from the normalised angle reached: rings 1 and 3 turn -720 degrees a
  // cycle, rings 2 and 4 +360 (RotateNum is above 360 with this seed).
  ASSERT_GT(rot, 360);
  Wait(1.5 + 0.25);  // an eighth into the second cycle
  for (int k = 0; k < 4; ++k) {
    const float sense = (k % 2 == 0) ? -1.f : 1.f;
    const float reached = sense * rot;
    // With RotateNum 400, ring 1 ends at -400, which normalises to 320, so heading for -400 again
    // is -720. Ring 2 ends at 40 and needs +360. At exactly 360 both would normalise to 0 and ring
    // 1 would turn only -360, hence the check above.
    const float perCycle = (k % 2 == 0) ? -720.f : 360.f;
    EXPECT_NEAR(AngleDiff(rings[k]->eulerZ(), reached + perCycle / 8), 0, 5.f) << "ring " << k + 1;
  }
}

// ---- Single-colour mode, read from the store when the board starts.
class BlackModeTest : public BoardFixture {
 protected:
  // The stored flag must be in place before Build() starts the components that read it, so this
  // replaces the base set-up instead of running after it.
  void SetUp() override {
    store.SetInt("Black", 1);
    Build();
  }
};

TEST_F(BlackModeTest, EverythingTakesOneColourAndQueuedDotsShowTheirRing) {
  ASSERT_TRUE(gm().isBlackMode);
  Level l = MakeLevel({2, 0, 0, 0}, {1, 2, 0, 0}, {0, 0, 0, 2}, kStill);
  l.topFan = 1;
  Play(l);
  const qe::Color one = colors().BlackMode;
  // Here labels give the ring, not the place in the queue: bottom counts {1, 2, 0, 0} read 1, 2, 2
  // instead of 1, 2, 3.
  EXPECT_EQ(LabelsOf(gm().BottomDotsList), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(LabelsOf(gm().TopDotsList), (std::vector<std::string>{"4", "4"}));
  for (auto* q : {&gm().BottomDotsList, &gm().TopDotsList})
    for (const Dot* d : *q) EXPECT_EQ(d->DotSprite->color, one);
  for (const Dot* d : DotsOn(gm().Rings[0].transform)) EXPECT_EQ(d->DotSprite->color, one);
  for (Ring* r : {gm().Rings[0].ring, gm().Rings[1].ring, gm().Rings[2].ring, gm().Rings[3].ring}) EXPECT_EQ(r->ringColor, one);
  EXPECT_EQ(gm().CoreBall->gameObject().GetComponentInChildren<qe::SpriteRenderer>()->color, one);
  EXPECT_EQ(FansManager::instance->topFanObj->GetComponentInChildren<qe::SpriteRenderer>()->color, one);
}

}  // namespace
}  // namespace gameplay_test
