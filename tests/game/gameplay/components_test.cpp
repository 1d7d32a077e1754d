// The board's pieces: dots, ring circles, pools and bursts, fans, camera fit and the
// game's audio players.
#include <set>

#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/camera_size_manager.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/random_color.h"
#include "game/gameplay/fans_manager.h"
#include "game/gameplay/ring.h"
#include "game/gameplay/sound.h"
#include "tests/game/gameplay/board_fixture.h"

namespace gameplay_test {
namespace {

using ComponentsTest = BoardFixture;

// Each index gives a different shade, so a colour found on an object tells which palette entry it
// came from.
qe::Color Grey(int i) { return qe::Color(i / 10.f, i / 10.f, i / 10.f, 1); }

TEST_F(ComponentsTest, DotTakesItsRingColourNameAndLabel) {
  colors().DotColors.clear();
  for (int i = 0; i < 8; ++i) colors().DotColors.push_back(Grey(i));
  Dot& dot = *SpawnManager::instance->Spawn_Dot_Prefab()->GetComponent<Dot>();
  // A spawned dot has not been set up by the manager, and Set_Ring_ID works out the colour from
  // this look, so the theme must be filled in first.
  dot.look.themeColorID = 4;  // what the manager hands a dot it sets up
  dot.Set_Ring_ID(3);
  EXPECT_EQ(dot.ringID, 3);
  EXPECT_EQ(dot.DotSprite->color, Grey(2));  // (4 + 2 * 3) mod 8
  EXPECT_EQ(dot.gameObject().name(), "ringID3");
  dot.Set_Dots_Num(5);
  EXPECT_EQ(dot.textNum->text, "5");
  EXPECT_TRUE(dot.textNum->gameObject().activeSelf());
  // Zero stands for "no label" and hides the text object.
  dot.Set_Dots_Num(0);
  EXPECT_FALSE(dot.textNum->gameObject().activeSelf());
  // Single-colour mode: the label is the ring number, the colour the one colour.
  dot.look.blackMode = true;
  // In this mode the argument decides only whether the label shows; the text comes from the ring
  // set earlier, so 5 still reads "3".
  dot.Set_Dots_Num(5);
  EXPECT_EQ(dot.textNum->text, "3");
  EXPECT_TRUE(dot.textNum->gameObject().activeSelf());
  dot.Set_Dots_Num(0);
  EXPECT_FALSE(dot.textNum->gameObject().activeSelf());
  dot.Set_Ring_ID(1);
  // By the palette rule ring 1 would take entry 4 + 2 * 1 = 6; single-colour mode overrides that.
  EXPECT_EQ(dot.DotSprite->color, colors().BlackMode);
}

TEST_F(ComponentsTest, DotKeepsItsSizeAgainstAScaledParent) {
  Dot& dot = *SpawnManager::instance->Spawn_Dot_Prefab()->GetComponent<Dot>();
  auto& parent = engine->CreateGameObject("Scaled");
  parent.transform().SetLocalScale({2, 2, 2});
  dot.transform().SetParent(&parent.transform(), true);
  // The local scale is worked out against the present parent: 1 / 2 = 0.5 gives a world scale of
  // 1. It must be called again after a change of parent, as happens below.
  dot.Set_Dots_Scale();
  EXPECT_FLOAT_EQ(dot.transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(dot.transform().lossyScale().x, 1.f);
  dot.transform().SetParent(nullptr, true);
  dot.Set_Dots_Scale();
  EXPECT_FLOAT_EQ(dot.transform().localScale().x, 1.f);
}

TEST_F(ComponentsTest, DotReturnedToThePoolIsResetAndHandedOutAgain) {
  Play(MakeLevel({1, 0, 0, 0}, {0, 0, 1, 0}, {}, kStill));
  Dot* dot = DotsOn(gm().Rings[0].transform)[0];
  ASSERT_TRUE(dot->canHit());
  dot->isTrigger = false;
  // Going back to the pool also wipes the dot's state, so the next board cannot inherit its ring,
  // position or ability to hit.
  Recover::Instance->SetInPool(dot->gameObject());
  EXPECT_FALSE(dot->gameObject().activeSelf());
  EXPECT_EQ(dot->transform().parent(), &Recover::Instance->DotsPool->transform());
  EXPECT_EQ(dot->transform().position(), (qe::Vec3{0, 0, 0}));
  EXPECT_EQ(dot->ringID, 0);
  // On ring 0 the palette rule adds nothing, which leaves the theme's own entry.
  EXPECT_EQ(dot->DotSprite->color, colors().Palette(gm().ThemeColorID));
  EXPECT_FALSE(dot->canHit());
  EXPECT_FALSE(dot->gameObject().GetComponent<qe::Collider2D>()->isTrigger());
  // The pool hands out its first child: this dot, still on ring 0, inactive, far above.
  ASSERT_EQ(Recover::Instance->DotsPool->transform().GetChild(0), &dot->transform());
  qe::GameObject* again = SpawnManager::instance->Spawn_Dot_Prefab();
  EXPECT_EQ(again, &dot->gameObject());
  // The dot is handed out switched off, so whoever takes it has to activate it.
  EXPECT_FALSE(again->activeSelf());
  EXPECT_EQ(dot->ringID, 0);
  // Set_Ring_ID renames a dot to "ringID1" and so on, so spawning must put the prefab's name back.
  EXPECT_EQ(again->name(), SpawnManager::instance->DotPrefab->name());
  EXPECT_EQ(again->transform().position(), (qe::Vec3{0, 2 * input->screenSize().y, 0}));
  EXPECT_FLOAT_EQ(again->transform().eulerZ(), 0);
}

TEST_F(ComponentsTest, EmptyDotPoolMakesNewCopiesAndANewBoardReusesTheOldDots) {
  // The children are detached, not destroyed. Taking child 0 until the count is zero avoids
  // skipping any as the list shrinks.
  while (Recover::Instance->DotsPool->transform().childCount() > 0)
    Recover::Instance->DotsPool->transform().GetChild(0)->SetParent(nullptr);
  qe::GameObject* a = SpawnManager::instance->Spawn_Dot_Prefab();
  qe::GameObject* b = SpawnManager::instance->Spawn_Dot_Prefab();
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->CompareTag("Dot"));
  Play(MakeLevel({3, 0, 0, 0}, {4, 0, 0, 0}, {}, kStill));
  // Sets of addresses are compared because the dots may come out of the pool in another order.
  std::set<const qe::GameObject*> first;
  for (Dot* d : gm().BottomDotsList) first.insert(&d->gameObject());
  for (Dot* d : DotsOn(gm().Rings[0].transform)) first.insert(&d->gameObject());
  Play(MakeLevel({3, 0, 0, 0}, {4, 0, 0, 0}, {}, kStill));
  std::set<const qe::GameObject*> second;
  for (Dot* d : gm().BottomDotsList) second.insert(&d->gameObject());
  for (Dot* d : DotsOn(gm().Rings[0].transform)) second.insert(&d->gameObject());
  // A dot that failed to return would force a new copy, and the two sets would differ.
  EXPECT_EQ(first, second);  // the seven dots came back to the pool and out again
}

TEST_F(ComponentsTest, RingCircleStartsOneStepPastZeroAndClosesAFullTurnLater) {
  Ring& ring = *gm().Rings[0].ring;
  ring.ringR = 2;
  // ThetaScale is the share of a full turn covered by one step: 0.25 gives four steps and, with
  // the closing point, five points.
  ring.ThetaScale = 0.25f;
  ring.ringWidth = 0.3f;
  ring.ringColor = qe::Color(0.2f, 0.4f, 0.6f, 0.1f);
  ring.Re_Set_Ring();
  const auto& pts = ring.ringLine->points;
  ASSERT_EQ(pts.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // The points lie at 90, 180, 270, 360 and 450 degrees; the last falls on the first and closes
    // the circle.
    const float a = (90.f + 90.f * i) * 3.14159265f / 180.f;
    EXPECT_NEAR(pts[static_cast<std::size_t>(i)].x, 2 * std::cos(a), 1e-4) << i;
    EXPECT_NEAR(pts[static_cast<std::size_t>(i)].y, 2 * std::sin(a), 1e-4) << i;
  }
  // The colour set above has alpha 0.1, yet the line must come out at 0.95.
  EXPECT_EQ(ring.ringLine->color, qe::Color(0.2f, 0.4f, 0.6f, 0.95f));
  EXPECT_FLOAT_EQ(ring.ringLine->startWidth, 0.3f);
  ring.ThetaScale = 0.1f;
  ring.Re_Set_Ring();
  // Ten steps plus the closing point. 0.1f is slightly more than a tenth, so a quotient cut down
  // in double precision would give nine steps and lose a point.
  EXPECT_EQ(ring.ringLine->points.size(), 11u);
}

TEST_F(ComponentsTest, BurstPlaysUnderTheBoardAndReturnsToItsPoolWhenDone) {
  SpawnManager& sm = *SpawnManager::instance;
  qe::Transform& pool = Recover::Instance->PSPool->transform();
  // The pool is filled when the board starts, with copies that have not played.
  constexpr int kCopies = SpawnManager::kPrewarmedBursts;
  ASSERT_EQ(pool.childCount(), kCopies);
  EXPECT_FALSE(pool.GetChild(0)->gameObject().activeSelf());
  sm.Create_PS({1, 2, 0}, Grey(3));
  EXPECT_EQ(pool.childCount(), kCopies - 1);
  auto playing = gm().PSParent->gameObject().GetComponentsInChildren<qe::ParticleSystem>();
  ASSERT_EQ(playing.size(), 1u);
  qe::GameObject& first = playing[0]->gameObject();
  EXPECT_EQ(playing[0]->startColor, Grey(3));
  EXPECT_EQ(first.transform().position(), (qe::Vec3{1, 2, 0}));
  // Free bursts are looked up by name, so a playing copy must keep the prefab's name to be found
  // again later.
  EXPECT_EQ(first.name(), sm.DotsPS->name());
  // The extra tenth of a second leaves a few frames after the lifetime for the burst to be put
  // back.
  Wait(playing[0]->lifetime + 0.1);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(first.transform().parent(), &pool);
  // Free bursts are found again by name; no new copy is made.
  sm.Create_PS({0, 0, 0}, Grey(1));
  sm.Create_PS({0, 0, 0}, Grey(2));
  EXPECT_EQ(pool.childCount(), kCopies - 2);
  EXPECT_EQ(gm().PSParent->childCount(), 2);
  // With every copy in use, one more burst makes a new copy.
  for (int i = 0; i < kCopies - 1; ++i) sm.Create_PS({0, 0, 0}, Grey(1));
  EXPECT_EQ(pool.childCount(), 0);
  // Two bursts were playing and kCopies - 2 were free. Asking for kCopies - 1 more uses up the
  // free ones and adds one new copy, so kCopies + 1 are now under the board.
  EXPECT_EQ(gm().PSParent->childCount(), kCopies + 1);
}

TEST_F(ComponentsTest, BurstWithoutItsTagIsOnlyDeactivatedAndNeverFoundAgain) {
  SpawnManager& sm = *SpawnManager::instance;
  // The next burst handed out loses its tag.
  sm.Get_PS_From_Pool()->gameObject().SetTag("Untagged");
  sm.Create_PS({0, 0, 0}, Grey(3));
  qe::GameObject& lost = gm().PSParent->GetChild(0)->gameObject();
  EXPECT_FALSE(lost.CompareTag("PS"));
  Wait(1);
  EXPECT_FALSE(lost.activeSelf());
  // The return to the pool goes by the tag: without it the burst is switched off but stays under
  // the board's parent.
  EXPECT_EQ(lost.transform().parent(), gm().PSParent);
  EXPECT_NE(&sm.Get_PS_From_Pool()->gameObject(), &lost);
}

TEST_F(ComponentsTest, OnlyTheLevelsFansShowInTheCentreBallColour) {
  FansManager& fans = *FansManager::instance;
  Level l = MakeLevel({}, {1, 0, 0, 0}, {}, kStill);
  l.topFan = 3;
  Play(l);
  // Sides whose fan value is zero stay hidden; this level sets just the top one.
  EXPECT_FALSE(fans.leftFanObj->activeSelf());
  EXPECT_FALSE(fans.rightFanObj->activeSelf());
  EXPECT_TRUE(fans.topFanObj->activeSelf());
  EXPECT_FALSE(fans.bottomFanObj->activeSelf());
  auto* sprite = fans.topFanObj->GetComponentInChildren<qe::SpriteRenderer>();
  EXPECT_EQ(sprite->color, colors().Palette(gm().PSNum));
  EXPECT_FALSE(fans.topFanObj->CompareTag("Dot"));
  // Switching to single colour recolours the fans only at the next game.
  gm().isBlackMode = true;
  // The fan's colour is applied while a board is being built, so changing the flag in the middle
  // of a game leaves it as it was.
  EXPECT_EQ(sprite->color, colors().Palette(gm().PSNum));
  // A second fan is added to check that one shown for the first time also takes the single colour.
  l.leftFan = 1;
  Play(l);
  EXPECT_EQ(sprite->color, colors().BlackMode);
  EXPECT_EQ(fans.leftFanObj->GetComponentInChildren<qe::SpriteRenderer>()->color, colors().BlackMode);
  EXPECT_TRUE(fans.leftFanObj->activeSelf());
}

TEST(CameraFitTest, ViewSizeByScreenShape) {
  struct Case {
    int width, height;
    float size;
  };
  // The size depends on height divided by width: 1750 / 1000 = 1.75 gives 20 and 1.85 gives 21.
  // Landscape is a case of its own, getting 20 although the square screen gets 18.
  const Case cases[] = {
      {800, 1280, 19},   // 16:10: 1.6f lies just above the 64-bit bound 1.6
      {1000, 1000, 18},  // square
      {1920, 1080, 20},  // landscape
      {1080, 1920, 20},  // 16:9
      {1080, 2160, 22},  // 18:9, exactly 2
      {1080, 2220, 23},  // 18.5:9
      {1080, 2400, 24},  // 20:9
      {1000, 1500, 18},  // exactly 1.5
      {1000, 1550, 18},  {1000, 1650, 19}, {1000, 1750, 20}, {1000, 1850, 21},
      {1000, 1950, 22},  {1000, 2050, 23}, {1000, 2100, 23},  // 2.1f is just below the 64-bit 2.1
      {1000, 2300, 24},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CameraSizeManager::SizeFor(c.width, c.height), c.size) << c.width << "x" << c.height;
  // 19:9 and 19.5:9 fall between the rows; the wider view of the next row keeps the rings in.
  EXPECT_EQ(CameraSizeManager::SizeFor(1080, 2280), 24);
  // 2280 / 1080 is about 2.11 and 2340 / 1080 about 2.17, both just past the 2.1 that still gives
  // 23.
  EXPECT_EQ(CameraSizeManager::SizeFor(1080, 2340), 24);
}

TEST(CameraFitTest, TheCameraTakesItsSizeWhenItStarts) {
  qe::Engine engine;
  engine.AddSystem<qe::InputSystem>().SetScreenSize({1080, 2400});
  auto& obj = engine.CreateGameObject("Main Camera");
  auto& cam = obj.AddComponent<qe::Camera>();
  // No screen shape in the table above gives 5, so a size of 24 after the frame must come from the
  // component.
  cam.orthographicSize = 5;
  auto& fit = obj.AddComponent<CameraSizeManager>();
  // The component does its work when it starts, which takes one frame; the screen size has to be
  // set before that.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(cam.orthographicSize, 24);
  EXPECT_FLOAT_EQ(fit.CameraSize, 24);
  EXPECT_NEAR(fit.CameraProportion, 2400.f / 1080.f, 1e-6);
}

// ---- Game audio

using AudioTest = BoardFixture;

TEST_F(AudioTest, PlayersStartAudibleByDefault) {
  EXPECT_FALSE(Sound::instance->audioSource->mute());
  EXPECT_FALSE(Music::instance->audioSource->mute());
  EXPECT_TRUE(Music::instance->audioSource->isPlaying());
  Sound::instance->PlayShootSound();
  EXPECT_EQ(Sounds(), (std::vector<std::pair<std::string, bool>>{{"shot", false}}));
}

class MutedAudioTest : public BoardFixture {
 protected:
  // The players read the setting when they start, so it has to be stored before the scene is
  // built.
  void SetUp() override {
    store.SetInt("Sound", 0);
    Build();
  }
};

TEST_F(MutedAudioTest, StoredSoundOffMutesBothPlayersAndEffectsPlaySilently) {
  EXPECT_TRUE(Sound::instance->audioSource->mute());
  EXPECT_TRUE(Music::instance->audioSource->mute());
  Sound::instance->PlayPassSound();
  Sound::instance->PlayFailSound();
  // Muting does not skip the effects: both are still played and recorded, with the mute flag set.
  EXPECT_EQ(Sounds(), (std::vector<std::pair<std::string, bool>>{{"pass", true}, {"fail", true}}));
  // One stored setting mutes both players at the start, but each has to be unmuted separately.
  Sound::instance->UnMute();
  Music::instance->UnMute();
  EXPECT_FALSE(Sound::instance->audioSource->mute());
  EXPECT_FALSE(Music::instance->audioSource->mute());
}

TEST_F(AudioTest, ReloadingTheSceneKeepsThePlayersAndTheMusic) {
  Sound* sound = Sound::instance;
  Music* music = Music::instance;
  auto track = music->audioSource->clip;
  // Players start audible by default, so a muted one after the reload shows that the state
  // survived with the object.
  sound->Mute();
  // Entries from before the reload are dropped, so the loop at the end sees only what the reload
  // itself caused.
  qe::Journal::Instance().Drain();
  engine->LoadSceneNow("Game");
  Frames(2);
  EXPECT_EQ(Sound::instance, sound);
  EXPECT_EQ(Music::instance, music);
  EXPECT_TRUE(sound->audioSource->mute());
  EXPECT_EQ(music->audioSource->clip, track);
  EXPECT_TRUE(music->audioSource->isPlaying());
  // The reloaded scene must not leave a second player beside the surviving one.
  EXPECT_EQ(engine->FindObjectsOfType<Sound>(true).size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<Music>(true).size(), 1u);
  for (auto& e : qe::Journal::Instance().Drain())
    EXPECT_NE(e.kind, "music") << "the music was touched: " << e.fields.dump();
}

TEST_F(AudioTest, OneShotSoundObjectSwitchesOffAfterItsClip) {
  auto& obj = engine->CreateGameObject("OneShot");
  // The object is switched off while it is put together, so the first activation finds both the
  // clip and the component in place.
  obj.SetActive(false);
  auto& source = obj.AddComponent<qe::AudioSource>();
  source.clip = qe::AudioSystem::Current()->Clip("sounds/shot.wav");
  ASSERT_TRUE(source.clip);
  obj.AddComponent<DesactivateSound>();
  // The second round shows that switching the object on again replays the clip and times it
  // afresh.
  for (int round = 0; round < 2; ++round) {
    // Called only to empty the journal, so the count below covers this round alone.
    Sounds();
    obj.SetActive(true);
    EXPECT_EQ(CountSounds("shot"), 1) << round;
    EXPECT_TRUE(source.isPlaying());
    // The object is checked 0.05 s before the clip ends and again about 0.05 s after, which pins
    // the switch-off to the clip's length.
    Wait(source.clip->Length() - 0.05);
    EXPECT_TRUE(obj.activeSelf()) << round;
    Wait(0.1);
    EXPECT_FALSE(obj.activeSelf()) << round;
  }
}

}  // namespace
}  // namespace gameplay_test

namespace {

TEST(RandomColorTest, TakesAPaletteColourAtStart) {
  qe::Engine engine;
  auto& cm = engine.CreateGameObject("Colors").AddComponent<Tamarow::Quennel2_Velloran::ColorManager>();
  cm.DotColors = {qe::Color::Hex(0x112233), qe::Color::Hex(0x445566)};
  auto& img = engine.CreateGameObject("Img").AddComponent<qe::UIImage>();
  // White is not in the two-colour palette, so an image that was never recoloured would fail.
  img.color = qe::Color::White();
  img.gameObject().AddComponent<Tamarow::Quennel2_Velloran::RandomColor>();
  engine.Frame(0.02);
  // The pick is random, so either entry is accepted.
  EXPECT_TRUE(img.color == cm.DotColors[0] || img.color == cm.DotColors[1]);
}

}  // namespace
