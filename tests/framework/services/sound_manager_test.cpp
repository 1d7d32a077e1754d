/*
 * Checks music and effect playback from the outside: which clips the audio device reports as
 * started, which settings land in the store, and which channels exist in the engine. The tests
 * call static SoundManager functions and use the instance where they need its loop mode or music
 * channel. Switches and volumes live in the store, so a test can write a preference directly and
 * expect the next call to obey it. Playlist time moves only when frames are run, at 0.25 s each.
 */
#include "framework/services/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

class SoundManagerTest : public ServicesTest {
 protected:
  // The track index is a static member, so it outlives the engine of a single test. It is zeroed
  // before and after each test so that no test starts on a track another one reached.
  SoundManagerTest() { SoundManager::CurrentMusicIndex = 0; }
  ~SoundManagerTest() override { SoundManager::CurrentMusicIndex = 0; }

  /// A manager with three tracks of 1, 2 and 1 seconds.
  SoundManager& WithTracks(bool loop) {
    // Passing true for `loop` gives single-track mode, false gives the playlist that moves on by
    // itself. The tracks get indices 0, 1 and 2 in the order they are added.
    SoundManager& m = SoundManager::Instance();
    m.isLoop = loop;
    SoundManager::AddMusic(MakeClip("a", 1));
    SoundManager::AddMusic(MakeClip("b", 2));
    SoundManager::AddMusic(MakeClip("c", 1));
    return m;
  }
};

// The stored switch says on, yet HasMusic is false: with no tracks added, the preference alone
// does not count as having music.
TEST_F(SoundManagerTest, WithoutTracksMusicIsOffAndNothingPlays) {
  store.SetInt(SoundManager::MusicOnPref, 1);
  SoundManager::PlayMusic();
  EXPECT_FALSE(SoundManager::HasMusic());
  EXPECT_TRUE(Started().empty());
  // Creation made both channels, under their names.
  EXPECT_NE(engine.Find("Music Audio Source"), nullptr);
  EXPECT_NE(engine.Find("Effect Audio Source"), nullptr);
}

TEST_F(SoundManagerTest, SingleTrackModeFallsBackToTrackZeroForAStoredIndexOutOfRange) {
  WithTracks(true);
  // Valid indices here are 0 to 2, so 5 must be replaced before a track is looked up.
  store.SetInt(SoundManager::CurrentMusicPref, 5);
  SoundManager::PlayMusic();
  EXPECT_EQ(Started(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SoundManager::CurrentMusicIndex, 0);
  ASSERT_NE(SoundManager::CurrentMusic(), nullptr);
  EXPECT_EQ(SoundManager::CurrentMusic()->Name(), "a");
  EXPECT_TRUE(SoundManager::Instance().MusicChannel()->loop);
}

// With lengths of 1, 2 and 1 seconds the starts fall at 0 s (a), 1 s (b), 3 s (c) and 4 s (a
// again). The check at 2 s falls inside b, so a switch at a fixed one-second pace would fail
// there.
TEST_F(SoundManagerTest, PlaylistPlaysEachTrackForItsLengthInTurn) {
  WithTracks(false);
  SoundManager::PlayMusic();
  EXPECT_EQ(Started(), (std::vector<std::string>{"a"}));
  Frames(4);  // 1 s
  EXPECT_EQ(Started(), (std::vector<std::string>{"a", "b"}));
  Frames(4);  // b is 2 s long
  EXPECT_EQ(Started().size(), 2u);
  Frames(4);
  Frames(4);
  EXPECT_EQ(Started(), (std::vector<std::string>{"a", "b", "c", "a"}));
}

// StopMusic silences the channel but leaves the playlist's wait running. When the 1 s of track a
// is over, b starts as if nothing had been stopped; turning the music switch off is what ends the
// playlist.
TEST_F(SoundManagerTest, StopMusicInPlaylistModeStillLetsTheNextTrackStart) {
  WithTracks(false);
  SoundManager::PlayMusic();
  SoundManager::StopMusic();
  EXPECT_FALSE(SoundManager::IsPlayingMusic());
  Frames(4);
  EXPECT_EQ(Started(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SoundManager::IsPlayingMusic());
}

TEST_F(SoundManagerTest, SwitchingMusicOffStopsThePlaylistAndStoresTheNextTrack) {
  WithTracks(false);
  SoundManager::PlayMusic();
  SoundManager::SetHasMusic(false);
  EXPECT_FALSE(SoundManager::IsPlayingMusic());
  EXPECT_EQ(store.GetInt(SoundManager::MusicOnPref, 1), 0);
  // Two seconds is longer than track a, so b would have started by now if the playlist were still
  // running. The stored index is 1, the track after a.
  Frames(8);
  EXPECT_EQ(Started(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(store.GetInt(SoundManager::CurrentMusicPref, -1), 1);
}

TEST_F(SoundManagerTest, EffectSwitchCountsAnyValueButZeroAsOn) {
  SoundManager::Instance();
  const auto click = MakeClip("click", 0.1);
  // The value 2 must let the clip through, and 0 must block both the plain and the positioned
  // overload, so the single recorded start comes from the first call.
  store.SetInt(SoundManager::EffectOnPref, 2);
  SoundManager::PlayEffect(click);
  store.SetInt(SoundManager::EffectOnPref, 0);
  SoundManager::PlayEffect(click);
  SoundManager::PlayEffect(click, {1, 0, 0});
  EXPECT_EQ(Started(), (std::vector<std::string>{"click"}));
}

// The same volume setting of 0.2 reaches the plain effect, while the one given a position goes out
// at full volume 1.
TEST_F(SoundManagerTest, EffectAtAPositionIgnoresTheEffectVolume) {
  SoundManager::SetEffectVolume(0.2f);
  SoundManager::PlayEffect(MakeClip("near", 0.1));
  SoundManager::PlayEffect(MakeClip("far", 0.1), {0, 0, 0});
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FLOAT_EQ(played[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(played[1].volume, 1.f);
}

TEST_F(SoundManagerTest, VolumesAreKeptInRangeAndReachTheChannel) {
  SoundManager::Instance();
  SoundManager::SetMusicVolume(3.f);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1.f);
  // NaN compares false with everything, so a plain min/max clamp can let it through; the expected
  // result is 0.
  SoundManager::SetMusicVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.f);
  SoundManager::SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(SoundManager::Instance().MusicChannel()->volume, 0.3f);
}

TEST_F(SoundManagerTest, QuittingPutsSwitchesAndVolumesBackToTheirDefaults) {
  SoundManager::Instance();
  SoundManager::SetHasEffect(false);
  store.SetInt(SoundManager::MusicOnPref, 0);
  // The two volumes lie on either side of the default 0.5, and the reads fall back to -1, so a
  // value that was never written back cannot pass for a reset one.
  SoundManager::SetMusicVolume(0.1f);
  SoundManager::SetEffectVolume(0.9f);
  engine.NotifyQuit();
  EXPECT_EQ(store.GetInt(SoundManager::MusicOnPref, -1), 1);
  EXPECT_EQ(store.GetInt(SoundManager::EffectOnPref, -1), 1);
  EXPECT_FLOAT_EQ(store.GetFloat(SoundManager::MusicVolumePref, -1), 0.5f);
  EXPECT_FLOAT_EQ(store.GetFloat(SoundManager::EffectVolumePref, -1), 0.5f);
}

TEST_F(SoundManagerTest, ListenersTakeTheCurrentStateWithoutFiringThenDriveIt) {
  WithTracks(true);
  store.SetFloat(SoundManager::MusicVolumePref, 0.25f);
  auto& obj = engine.CreateGameObject("Controls");
  auto& musicToggle = engine.CreateGameObject("MusicToggle", &obj.transform()).AddComponent<qe::Toggle>();
  auto& effectToggle = engine.CreateGameObject("EffectToggle", &obj.transform()).AddComponent<qe::Toggle>();
  auto& musicSlider = engine.CreateGameObject("MusicSlider", &obj.transform()).AddComponent<qe::Slider>();
  auto& effectSlider = engine.CreateGameObject("EffectSlider", &obj.transform()).AddComponent<qe::Slider>();
  // Stored before binding, so that the effect toggle has to take its off state from the store.
  store.SetInt(SoundManager::EffectOnPref, 0);
  SoundManager::AddListeners(&musicToggle, &musicSlider, &effectToggle, &effectSlider);
  EXPECT_TRUE(musicToggle.isOn());
  EXPECT_FALSE(effectToggle.isOn());
  EXPECT_FLOAT_EQ(musicSlider.value(), 0.25f);
  EXPECT_TRUE(Started().empty());  // binding switched nothing on

  // The toggle is already on after binding. Turning it off first makes the later switch to on a
  // real change, which is what starts track a.
  musicToggle.SetIsOn(false);
  EXPECT_EQ(store.GetInt(SoundManager::MusicOnPref, -1), 0);
  musicToggle.SetIsOn(true);
  EXPECT_EQ(Started(), (std::vector<std::string>{"a"}));
  effectToggle.SetIsOn(true);
  EXPECT_EQ(store.GetInt(SoundManager::EffectOnPref, -1), 1);
  effectSlider.SetValue(0.75f);
  EXPECT_FLOAT_EQ(SoundManager::EffectVolume(), 0.75f);
}

TEST_F(SoundManagerTest, ASceneChangeDropsTheChannelsAndTheNextUseMakesNewOnes) {
  engine.RegisterScene("Next", [](qe::Engine&) {});
  WithTracks(true);
  SoundManager::PlayMusic();
  qe::AudioSource* before = SoundManager::Instance().MusicChannel();
  ASSERT_NE(before, nullptr);
  Lumora::LoadLevelAfterDelay("Next", 0);
  Frames(2);
  // Instance() alone does not rebuild the channel; PlayMusic does that on its next use.
  EXPECT_EQ(SoundManager::Instance().MusicChannel(), nullptr);
  SoundManager::PlayMusic();
  EXPECT_NE(SoundManager::Instance().MusicChannel(), nullptr);
  EXPECT_TRUE(SoundManager::IsPlayingMusic());
}

}  // namespace
}  // namespace LumoraEngine::testing
