/*
 * Checks the voice bookkeeping of the silent device: when voices end, which calls are reported,
 * and who gives way when the table is full. Time moves only through Update, so the tests step the
 * clock by hand and never wait. The fixture attaches an event log to a fresh device for each test,
 * and most tests compare its summary with the expected reports in order. Several tests clear the
 * log after their set-up steps, so that only the reports of the step under test are compared.
 */
#include "engine/audio/silent_audio_device.h"

#include "audio_test_support.h"
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qe {
namespace {

using test::EventLog;

// Builds a clip from its description alone, with an empty path, so no sound file is needed and the
// length in seconds can be chosen freely.
AudioClip MakeClip(const std::string& name, double length) { return AudioClip(AudioClipInfo{name, "", length, 1, 44100}); }

class SilentDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { events.Attach(device); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) device.Update(1.0 / 60.0);
  }
  SilentAudioDevice device;
  EventLog events;
  AudioClip pass = MakeClip("pass", 0.8);
  AudioClip music = MakeClip("music1", 48.0);
};

TEST_F(SilentDeviceTest, VoicePlaysForExactlyItsClipLength) {
  const VoiceId v = device.Play(pass, 1.0f, false);
  ASSERT_NE(v, kNoVoice);
  EXPECT_TRUE(device.IsPlaying(v));
  Frames(47);  // 0.783 s
  EXPECT_TRUE(device.IsPlaying(v));
  Frames(1);  // 48 frames of 1/60 s are 0.8 s, however the sum rounds
  EXPECT_FALSE(device.IsPlaying(v));
  EXPECT_EQ(device.VoiceCount(), 0u);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play pass", "finish pass"}));
}

TEST_F(SilentDeviceTest, LoopingVoicePlaysUntilStopped) {
  const VoiceId v = device.Play(music, 0.5f, true);
  for (int i = 0; i < 25; ++i) device.Update(10.0);  // 250 s, five loops and more
  EXPECT_TRUE(device.IsPlaying(v));
  // Looping wraps the position instead of resetting it: 250 s less five passes of 48 s leaves 10 s
  // into the sixth.
  EXPECT_NEAR(device.Position(v), 250.0 - 5 * 48.0, 1e-6);
  device.Stop(v);
  EXPECT_FALSE(device.IsPlaying(v));
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play music1", "stop music1"}));
  EXPECT_TRUE(events.events[0].loop);
  EXPECT_FLOAT_EQ(events.events[0].volume, 0.5f);
}

TEST_F(SilentDeviceTest, PausedVoiceStandsStillAndResumesWhereItWas) {
  const VoiceId v = device.Play(pass, 1.0f, false);
  device.Update(0.5);
  device.Pause(v);
  // Far longer than the 0.8 s clip, so a clock that still ran during the pause would finish the
  // voice here.
  device.Update(100.0);
  EXPECT_FALSE(device.IsPlaying(v));
  EXPECT_TRUE(device.IsPaused(v));
  EXPECT_EQ(device.VoiceCount(), 1u);  // paused is not finished
  EXPECT_DOUBLE_EQ(device.Position(v), 0.5);
  device.Resume(v);
  // Playing goes on from 0.5 s: this step reaches 0.79 s, just short of the end, and the next one
  // reaches 0.81 s and passes it.
  device.Update(0.29);
  EXPECT_TRUE(device.IsPlaying(v));
  device.Update(0.02);
  EXPECT_FALSE(device.IsPlaying(v));
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play pass", "pause pass", "resume pass", "finish pass"}));
}

TEST_F(SilentDeviceTest, RepeatedOrStaleCallsReportNothing) {
  const VoiceId v = device.Play(pass, 1.0f, false);
  device.Pause(v);
  device.Pause(v);
  device.Resume(v);
  device.Resume(v);
  device.Stop(v);
  device.Stop(v);
  // Every operation on a stopped, unknown or null voice is ignored.
  for (VoiceId stale : {v, VoiceId{9999}, kNoVoice}) {
    device.Pause(stale);
    device.Resume(stale);
    device.SetVolume(stale, 0.3f);
    device.Stop(stale);
    EXPECT_FALSE(device.IsPlaying(stale));
    EXPECT_FALSE(device.IsPaused(stale));
  }
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play pass", "pause pass", "resume pass", "stop pass"}));
  // A stopped voice never reports a natural end later.
  device.Update(5.0);
  EXPECT_EQ(events.events.size(), 4u);
}

TEST_F(SilentDeviceTest, OneShotsOverlapEachOtherAndTheMusic) {
  const AudioClip shot = MakeClip("shot", 0.16);
  const VoiceId m = device.Play(music, 1.0f, true);
  const VoiceId a = device.PlayOneShot(shot, 0.7f);
  device.Update(0.1);
  const VoiceId b = device.PlayOneShot(shot);  // the first one is not cut
  EXPECT_NE(a, b);
  EXPECT_TRUE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));
  // The first shot is now at 0.2 s, past its 0.16 s, while the second has played only 0.1 s and
  // ends in the next step.
  device.Update(0.1);
  EXPECT_FALSE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));
  device.Update(0.1);
  EXPECT_FALSE(device.IsPlaying(b));
  EXPECT_TRUE(device.IsPlaying(m));
  // An assertion rather than an expectation, because the lines below index into the events.
  ASSERT_EQ(events.Summary(),
            (std::vector<std::string>{"play music1", "play shot", "play shot", "finish shot", "finish shot"}));
  const AudioEvent& first = events.events[1];
  EXPECT_TRUE(first.oneShot);
  EXPECT_FALSE(first.loop);
  EXPECT_FLOAT_EQ(first.volume, 0.7f);
  EXPECT_EQ(first.voice, a);
  EXPECT_FALSE(events.events[0].oneShot);
}

TEST_F(SilentDeviceTest, VolumeAndPanAreClampedAndChangesReported) {
  struct Case {
    float in, volume;
  };
  // Volume is held to 0..1 and pan at 1 at the upper end; NaN, which compares false with
  // everything, must come out as 0 and not slip through the clamp.
  for (const Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                       Case{0.25f, 0.25f}}) {
    const VoiceId v = device.Play(pass, c.in, false, 5.0f);
    EXPECT_FLOAT_EQ(device.Volume(v), c.volume) << c.in;
    EXPECT_FLOAT_EQ(events.events.back().pan, 1.0f);
  }
  events.events.clear();
  const VoiceId v = device.Play(pass, 0.5f, false, -0.5f);
  device.SetVolume(v, 0.5f);  // unchanged: no event
  device.SetVolume(v, 0.0f);  // muting is a volume change
  // Clamped to 1, which differs from the muted 0 before it, so this one is reported with the
  // clamped value.
  device.SetVolume(v, 7.0f);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play pass", "volume pass", "volume pass"}));
  EXPECT_FLOAT_EQ(events.events[1].volume, 0.0f);
  EXPECT_FLOAT_EQ(events.events[2].volume, 1.0f);
  EXPECT_FLOAT_EQ(events.events[2].pan, -0.5f);
  EXPECT_TRUE(device.IsPlaying(v));  // a silent voice still plays
}

TEST_F(SilentDeviceTest, BadFrameTimesDoNotMoveTheClock) {
  const VoiceId v = device.Play(pass, 1.0f, false);
  device.Update(-1.0);
  device.Update(std::numeric_limits<double>::quiet_NaN());
  // Adding infinity would finish the voice at once, and adding NaN would spoil its position for
  // good, so neither may reach the clock.
  device.Update(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(device.IsPlaying(v));
  EXPECT_DOUBLE_EQ(device.Position(v), 0.0);
}

TEST_F(SilentDeviceTest, EmptyClipEndsAtTheNextUpdate) {
  // The clip is a temporary that is gone after this statement, yet the finish event must still
  // carry its name.
  const VoiceId v = device.Play(MakeClip("empty", 0.0), 1.0f, false);
  EXPECT_NE(v, kNoVoice);
  // A step of zero is a valid frame time: the position 0 has already reached the length 0, so the
  // voice ends.
  device.Update(0.0);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play empty", "finish empty"}));
  // Looping an empty clip must not spin or divide by zero.
  const VoiceId loop = device.Play(MakeClip("empty", 0.0), 1.0f, true);
  device.Update(1.0);
  EXPECT_TRUE(device.IsPlaying(loop));
}

TEST_F(SilentDeviceTest, StopAllStopsEveryVoiceInStartOrder) {
  device.Play(music, 1.0f, true);
  const VoiceId p = device.Play(pass, 1.0f, false);
  // A paused voice still holds its place in the table, so StopAll must stop and report it too.
  device.Pause(p);
  device.PlayOneShot(MakeClip("shot", 0.16));
  events.events.clear();
  device.StopAll();
  EXPECT_EQ(device.VoiceCount(), 0u);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"stop music1", "stop pass", "stop shot"}));
}

TEST_F(SilentDeviceTest, ObserverMayStartTheNextTrackWhenOneFinishes) {
  // A playlist: each finished track starts the next, from inside the observer.
  const AudioClip tracks[] = {MakeClip("music1", 1.0), MakeClip("music2", 2.0)};
  int next = 1;
  // This replaces the observer set by the fixture, so it has to record the events itself.
  device.SetObserver([&](const AudioEvent& e) {
    events.events.push_back(e);
    // Play runs here while Update is still going through the voices, so the device must cope with
    // a voice being added during that walk.
    if (e.kind == AudioEventKind::Finish) device.Play(tracks[next++ % 2], 1.0f, false);
  });
  device.Play(tracks[0], 1.0f, false);
  // The second track starts during the second step and must not be advanced by that same step:
  // three more steps bring it to 1.5 s. Were it moved at once, it would already finish at 2 s
  // here.
  for (int i = 0; i < 5; ++i) device.Update(0.5);  // 2.5 s: track 1 ends at 1 s, track 2 runs to 3 s
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play music1", "finish music1", "play music2"}));
  // Brings the second track to its full 2 s; the index, now 2, wraps round to the first track.
  device.Update(0.5);
  EXPECT_EQ(events.Summary().back(), "play music1");
  EXPECT_EQ(device.VoiceCount(), 1u);
}

TEST_F(SilentDeviceTest, NoObserverIsFine) {
  device.SetObserver({});
  const VoiceId v = device.Play(pass, 1.0f, false);
  device.Update(1.0);
  EXPECT_FALSE(device.IsPlaying(v));
  EXPECT_TRUE(events.events.empty());
}

TEST_F(SilentDeviceTest, AFullTableMakesRoomByStoppingTheOldestOneShot) {
  const AudioClip shot = MakeClip("shot", 0.16);
  // Started before the shots, so choosing the victim by age alone would stop the music.
  const VoiceId m = device.Play(music, 1.0f, true);
  std::vector<VoiceId> shots;
  while (device.VoiceCount() < AudioDevice::kMaxVoices) shots.push_back(device.PlayOneShot(pass));
  events.events.clear();
  const VoiceId extra = device.PlayOneShot(shot);
  ASSERT_NE(extra, kNoVoice);
  EXPECT_EQ(device.VoiceCount(), AudioDevice::kMaxVoices);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"stop pass", "play shot"}));
  // The summary shows only the clip name, which all the shots share; the voice id proves that the
  // oldest one went.
  EXPECT_EQ(events.events[0].voice, shots[0]);
  EXPECT_TRUE(device.IsPlaying(m));  // the music is older, but it loops
  EXPECT_TRUE(device.IsPlaying(shots[1]));
  EXPECT_TRUE(device.IsPlaying(extra));

  // With nothing but loops, the oldest loop gives way.
  device.StopAll();
  std::vector<VoiceId> loops;
  while (device.VoiceCount() < AudioDevice::kMaxVoices) loops.push_back(device.Play(music, 1.0f, true));
  events.events.clear();
  // A plain voice claims room as well, not just a one-shot.
  EXPECT_NE(device.Play(pass, 1.0f, false), kNoVoice);
  ASSERT_EQ(events.Summary(), (std::vector<std::string>{"stop music1", "play pass"}));
  EXPECT_EQ(events.events[0].voice, loops[0]);
}

TEST_F(SilentDeviceTest, ReusedPlacesKeepIdsAndReportsInStartOrder) {
  const VoiceId a = device.Play(MakeClip("first", 10.0), 1.0f, false);
  const VoiceId b = device.Play(MakeClip("second", 0.5), 1.0f, false);
  device.Stop(a);
  // c takes the place a left, yet b started first and is reported first.
  const VoiceId c = device.Play(MakeClip("third", 0.5), 1.0f, false);
  // Ids keep growing even when a place is reused, so they give the start order that places in the
  // table cannot.
  EXPECT_GT(c, b);
  EXPECT_FALSE(device.IsPlaying(a));  // a stale id never names the voice in its old place
  device.Pause(a);
  EXPECT_FALSE(device.IsPaused(c));
  events.events.clear();
  // Both voices reach 0.5 s in this one step, so the order of the two reports cannot come from
  // their end times.
  device.Update(0.5);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"finish second", "finish third"}));
  EXPECT_EQ(device.VoiceCount(), 0u);
}

TEST_F(SilentDeviceTest, StartingAndFinishingVoicesAllocatesNothingOnceWarm) {
  device.SetObserver({});  // the game's devices have none
  // Made outside the measured part, since building a clip with its strings may itself allocate.
  const AudioClip shot = MakeClip("shot", 0.16);
  const VoiceId m = device.Play(music, 1.0f, true);
  // A pass lasts 48 frames and a new one starts every 5, so voices begin, overlap and end
  // throughout the run, and places are reused.
  auto level = [&] {
    for (int i = 0; i < 100; ++i) {
      device.PlayOneShot(shot, 0.8f);
      device.Play(pass, 0.5f, false, 0.3f);
      Frames(5);
    }
  };
  level();  // warm-up: the clip names are learnt
  // Read only after the warm-up; from here on, starts, natural ends, pausing, resuming and volume
  // changes must leave the count unchanged.
  const std::uint64_t before = test_support::AllocationCount();
  level();
  device.Pause(m);
  device.Resume(m);
  device.SetVolume(m, 0.1f);
  EXPECT_EQ(test_support::AllocationCount(), before);
  EXPECT_TRUE(device.IsPlaying(m));
}

}  // namespace
}  // namespace qe
