#include "engine/audio/open_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/audio/silent_audio_device.h"

#include "audio_test_support.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/sdl_allocation_count.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

namespace qe {
namespace {

using test::ContentSound;
using test::EventLog;
using test::LogCapture;
using test::TempDir;

/// The SDL backend on SDL's "dummy" output: real mixing on SDL's audio thread, no speaker.
class SdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device = SdlAudioDevice::Open(SdlAudioOptions{"dummy", 44100, 4, 1024}, error);
    if (!device) GTEST_SKIP() << "no dummy SDL audio output: " << error;
    events.Attach(*device);
  }
  /// Updates like a frame loop until `done` holds or `seconds` of wall time pass.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      device->Update(1.0 / 60.0);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  LogCapture log;
  std::unique_ptr<SdlAudioDevice> device;
  EventLog events;
};

TEST_F(SdlDeviceTest, LoadsContentWithTheSameLengthsAsTheSilentDevice) {
  SilentAudioDevice silent;
  for (const char* file : {"shot.wav", "pass.wav", "fail.wav", "click.wav", "music1.ogg", "music2.ogg"}) {
    SCOPED_TRACE(file);
    const auto real = device->LoadClip(ContentSound(file));
    const auto measured = silent.LoadClip(ContentSound(file));
    ASSERT_NE(real, nullptr);
    ASSERT_NE(measured, nullptr);
    EXPECT_NE(real->Handle(), nullptr);
    EXPECT_EQ(real->Name(), measured->Name());
    EXPECT_NEAR(real->Length(), measured->Length(), 0.001);
    EXPECT_EQ(real->Channels(), measured->Channels());
  }
}

TEST_F(SdlDeviceTest, VoiceLifecycleIsReportedLikeTheSilentDevice) {
  const auto music = device->LoadClip(ContentSound("music2.ogg"));
  const auto shot = device->LoadClip(ContentSound("shot.wav"));
  ASSERT_TRUE(music && shot);
  const VoiceId m = device->Play(*music, 0.6f, true, -0.3f);
  ASSERT_NE(m, kNoVoice);
  EXPECT_TRUE(device->IsPlaying(m));
  device->Pause(m);
  EXPECT_FALSE(device->IsPlaying(m));
  EXPECT_TRUE(device->IsPaused(m));
  device->Resume(m);
  device->SetVolume(m, 0.0f);
  EXPECT_TRUE(device->IsPlaying(m));

  // The 0.16 s shot ends by itself and is reported once; the looping music carries on.
  const VoiceId s = device->PlayOneShot(*shot, 0.9f);
  ASSERT_NE(s, kNoVoice);
  EXPECT_TRUE(RunUntil([&] { return !device->IsPlaying(s) && device->VoiceCount() == 1; }, 5.0));
  EXPECT_TRUE(device->IsPlaying(m));
  device->Stop(m);
  EXPECT_FALSE(device->IsPlaying(m));
  EXPECT_EQ(device->VoiceCount(), 0u);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play music2", "pause music2", "resume music2", "volume music2",
                                                        "play shot", "finish shot", "stop music2"}));
  EXPECT_TRUE(events.events[0].loop);
  EXPECT_FLOAT_EQ(events.events[0].pan, -0.3f);
  EXPECT_TRUE(events.events[4].oneShot);
}

TEST_F(SdlDeviceTest, MusicIsStreamedOneTrackAtATime) {
  // Long tracks play from their files on SDL_mixer's one music stream: starting another
  // ends the one playing (reported finished at the next update), and short sounds still
  // mix over it.
  const auto first = device->LoadClip(ContentSound("music1.ogg"));
  const auto second = device->LoadClip(ContentSound("music2.ogg"));
  const auto shot = device->LoadClip(ContentSound("shot.wav"));
  ASSERT_TRUE(first && second && shot);
  ASSERT_GT(first->Length(), SdlAudioDevice::kStreamSeconds);
  const VoiceId a = device->Play(*first, 0.6f, true);
  ASSERT_NE(a, kNoVoice);
  const VoiceId b = device->Play(*second, 0.6f, true);
  ASSERT_NE(b, kNoVoice);
  device->Update(1.0 / 60.0);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  const VoiceId s = device->PlayOneShot(*shot, 1.f);
  // The shot may end on the audio thread after an update: wait for the update that
  // reports it, not only for the channel to fall silent.
  EXPECT_TRUE(RunUntil([&] { return !device->IsPlaying(s) && device->VoiceCount() == 1; }, 5.0));
  EXPECT_TRUE(device->IsPlaying(b));
  // Stopping the earlier voice leaves the stream to the track on it.
  device->Stop(a);
  EXPECT_TRUE(device->IsPlaying(b));
  device->Stop(b);
  EXPECT_EQ(device->VoiceCount(), 0u);
  EXPECT_EQ(events.Summary(), (std::vector<std::string>{"play music1", "play music2", "finish music1", "play shot",
                                                        "finish shot", "stop music2"}));
}

TEST_F(SdlDeviceTest, MoreVoicesThanChannelsStillAllPlay) {
  const auto click = device->LoadClip(ContentSound("pass.wav"));
  ASSERT_NE(click, nullptr);
  ASSERT_EQ(device->MixingChannels(), 4);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 10; ++i) voices.push_back(device->PlayOneShot(*click, 0.1f));
  for (VoiceId v : voices) EXPECT_NE(v, kNoVoice);
  EXPECT_GE(device->MixingChannels(), 10);
  EXPECT_EQ(device->VoiceCount(), 10u);
  device->StopAll();
  EXPECT_EQ(device->VoiceCount(), 0u);
}

TEST_F(SdlDeviceTest, ShotsAllocateNothingOnceWarm) {
  // The game's shot path: centred one-shots over looping music, no observer.
  device->SetObserver({});
  const test_support::SdlAllocationCount sdl;
  const auto music = device->LoadClip(ContentSound("music1.ogg"));
  const auto shot = device->LoadClip(ContentSound("shot.wav"));
  ASSERT_TRUE(music && shot);
  ASSERT_GT(test_support::SdlAllocationCount::Count(), 0u) << "SDL's allocations are not seen";
  const VoiceId m = device->Play(*music, 0.6f, true);
  auto shots = [&] {
    for (int i = 0; i < 12; ++i) {
      device->PlayOneShot(*shot, 0.9f);
      device->PlayOneShot(*shot, 0.5f);
      RunUntil([] { return false; }, 0.02);  // a frame or so of mixing and updates
    }
    return RunUntil([&] { return device->VoiceCount() == 1; }, 5.0);
  };
  // Warm-up: the clip names, SDL's error text, and as many mixer channels as the voice
  // table can use (the fixture opens with 4; the game's default is that many already).
  for (std::size_t i = 0; i < AudioDevice::kMaxVoices; ++i) device->PlayOneShot(*shot, 0.1f);
  ASSERT_EQ(device->VoiceCount(), AudioDevice::kMaxVoices);
  ASSERT_TRUE(shots());
  const std::uint64_t news = test_support::AllocationCount(),
                      sdlAllocations = test_support::SdlAllocationCount::Count();
  ASSERT_TRUE(shots());
  EXPECT_EQ(test_support::AllocationCount() - news, 0u);
  EXPECT_EQ(test_support::SdlAllocationCount::Count() - sdlAllocations, 0u);
  EXPECT_TRUE(device->IsPlaying(m));
  EXPECT_LE(device->MixingChannels(), static_cast<int>(AudioDevice::kMaxVoices));
}

TEST_F(SdlDeviceTest, RefusesWhatItCannotPlay) {
  // A clip without SDL data (made by the silent device or in code) is refused with a reason.
  const AudioClip foreign(AudioClipInfo{"foreign", "", 1.0, 1, 44100});
  EXPECT_EQ(device->Play(foreign, 1.0f, false), kNoVoice);
  EXPECT_TRUE(log.Contains("'foreign' was not loaded by the SDL device"));
  EXPECT_TRUE(events.events.empty());

  TempDir dir;
  const std::string broken = dir.Write("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  for (const std::string& path : {broken, std::string("/no/such/file.ogg")}) {
    log.lines.clear();
    EXPECT_EQ(device->LoadClip(path), nullptr);
    EXPECT_TRUE(log.Contains(path));
  }

  // SDL_mixer is process-wide: a second output is refused while this one is open.
  std::string error;
  EXPECT_EQ(SdlAudioDevice::Open(SdlAudioOptions{"dummy"}, error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos);
}

TEST_F(SdlDeviceTest, ClipsMayOutliveTheDevice) {
  const auto clip = device->LoadClip(ContentSound("pass.wav"));
  ASSERT_NE(clip, nullptr);
  device->Play(*clip, 1.0f, true);
  device.reset();  // closes the output while the clip is loaded and playing
  EXPECT_GT(clip->Length(), 0.0);
  // The clip is freed after the device here; the sanitizer build checks this is clean.
}

TEST(OpenAudioDevice, FallsBackToSilenceWithOneLogLineWhenNoOutputOpens) {
  LogCapture log;
  AudioDeviceOptions options;
  options.sdl.driver = "no-such-driver";
  const auto device = OpenAudioDevice(options);
  ASSERT_NE(device, nullptr);
  EXPECT_STREQ(device->BackendName(), "silent");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("continuing without sound"));
  // And the game goes on: clips load and voices keep time.
  const auto clip = device->LoadClip(ContentSound("fail.wav"));
  ASSERT_NE(clip, nullptr);
  const VoiceId v = device->Play(*clip, 1.0f, false);
  EXPECT_TRUE(device->IsPlaying(v));
  device->Update(1.0);
  EXPECT_FALSE(device->IsPlaying(v));
}

TEST(OpenAudioDevice, SilentWhenAskedAndSdlWhenAnOutputExists) {
  LogCapture log;
  AudioDeviceOptions options;
  options.silent = true;
  EXPECT_STREQ(OpenAudioDevice(options)->BackendName(), "silent");
  options.silent = false;
  options.sdl.driver = "dummy";
  const auto device = OpenAudioDevice(options);
  if (std::string(device->BackendName()) == "silent") GTEST_SKIP() << "no dummy SDL audio output";
  EXPECT_STREQ(device->BackendName(), "sdl");
}

}  // namespace
}  // namespace qe
