/*
 * Checks how sound files on disk or in memory become clips, or are turned down with a reason. The
 * tests go in at two levels: LoadClip on a silent device, which returns a clip or null and reports
 * through the log, and ReadAudioFileInfo, which returns the measured format or fills an error
 * string. LogCapture stands before the loads it watches, so the tests can count the lines a load
 * produced as well as read them. Inputs are the game's own sounds, WAV images built by MakeWav,
 * and copies of either with bytes cut or changed.
 */
#include "engine/audio/audio_file_info.h"
#include "engine/audio/silent_audio_device.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qe {
namespace {

using test::ContentSound;
using test::LogCapture;
using test::MakeWav;
using test::TempDir;

// Reads the whole file as raw bytes; one that cannot be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(AudioClipLoading, GameContentLoadsWithTheLengthsItIsMadeFor) {
  struct Case {
    const char* file;
    const char* name;
    // Both bounds are inclusive, so a sound may change length within them; the exact music lengths
    // are pinned by the next test.
    double minSeconds, maxSeconds;
    int channels;
  };
  const Case cases[] = {
      {"shot.wav", "shot", 0.05, 0.2, 1},       {"pass.wav", "pass", 0.6, 1.0, 1},
      {"fail.wav", "fail", 0.45, 0.75, 1},      {"click.wav", "click", 0.01, 0.1, 1},
      {"music1.ogg", "music1", 40.0, 60.0, 2},  {"music2.ogg", "music2", 40.0, 60.0, 2},
  };
  LogCapture log;
  SilentAudioDevice device;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto clip = device.LoadClip(ContentSound(c.file));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_GE(clip->Length(), c.minSeconds);
    EXPECT_LE(clip->Length(), c.maxSeconds);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), 44100);
  }
  // Loading a good file must log nothing at all, not even a warning.
  EXPECT_TRUE(log.lines.empty());
}

// In four-beat bars, 16 bars are 64 beats: 64 * 60 / 80 = 48 s, times 44100 is 2116800 frames; at
// 90 beats, 64 * 60 / 90 * 44100 = 1881600.
TEST(AudioClipLoading, MusicLengthIsTheExactFrameCount) {
  // The loops are whole bars: 16 bars at 80 and at 90 beats per minute.
  std::string error;
  const auto m1 = ReadAudioFileInfo(ContentSound("music1.ogg"), error);
  const auto m2 = ReadAudioFileInfo(ContentSound("music2.ogg"), error);
  ASSERT_TRUE(m1 && m2) << error;
  EXPECT_EQ(m1->format, AudioFileFormat::OggVorbis);
  EXPECT_EQ(m1->frames, 2116800u);  // 48 s
  EXPECT_EQ(m2->frames, 1881600u);  // 42.67 s
}

TEST(AudioClipLoading, MissingFileGivesNullAndNamesThePath) {
  LogCapture log;
  SilentAudioDevice device;
  EXPECT_EQ(device.LoadClip("/no/such/folder/boom.wav"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("/no/such/folder/boom.wav"));
  EXPECT_TRUE(log.Contains("cannot open"));
}

// A folder or a FIFO where a sound should be: no clip and one line, at once.
TEST(AudioClipLoading, AFolderOrFifoInPlaceOfASoundIsRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "click.wav");
  // Nobody writes to this FIFO, so a plain blocking open for reading would never return and the
  // test would hang instead of failing.
  ASSERT_EQ(::mkfifo((dir.Path() / "music1.ogg").c_str(), 0600), 0);
  LogCapture log;
  SilentAudioDevice device;
  for (const char* name : {"click.wav", "music1.ogg"}) {
    const std::string path = (dir.Path() / name).string();
    EXPECT_EQ(device.LoadClip(path), nullptr) << name;
    std::string error;
    EXPECT_FALSE(ReadAudioFileInfo(path, error)) << name;
    // The std::string on one side makes this compare the characters; two const char pointers would
    // compare addresses.
    EXPECT_NE(error.find(name == std::string("click.wav") ? "is a folder" : "is not a regular file"), std::string::npos)
        << error;
  }
  // Four calls but two lines: LoadClip logs its refusal once per file, while ReadAudioFileInfo
  // hands its reason back in the error string.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains("is a folder"));
}

TEST(AudioClipLoading, BrokenFilesAreRefusedWithAReason) {
  const std::vector<std::uint8_t> wav = MakeWav(1, 44100, 16, 100);
  // Takes the bytes by value, so the shared wav stays whole for the cases that follow.
  auto withByte = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
    b[at] = v;
    return b;
  };
  std::vector<std::uint8_t> oggHead = ReadFile(ContentSound("music1.ogg"));
  oggHead.resize(200);  // the capture pattern and part of the first header, nothing usable
  std::vector<std::uint8_t> oggGarbage = {'O', 'g', 'g', 'S'};
  // The OggS mark gets this past the check for a known container, so the refusal has to come from
  // the Ogg Vorbis reading itself.
  for (int i = 0; i < 4000; ++i) oggGarbage.push_back(static_cast<std::uint8_t>(i * 37));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // The WAV cuts follow the header layout: 30 bytes end 10 bytes into the 16-byte format body that
  // starts at 20, and 36 bytes end just after it, before the data chunk. Byte 22 is the low byte
  // of the channel count, so 1 becomes 0.
  const Case cases[] = {
      {"empty.wav", {}, "empty file"},
      {"text.ogg", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "neither WAV nor Ogg"},
      {"riff_only.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "not a WAVE file"},
      {"header_cut.wav", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30), "format chunk is too short"},
      {"no_data.wav", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 36), "no data chunk"},
      {"zero_channels.wav", withByte(wav, 22, 0), "inconsistent WAV format"},
      {"adpcm.wav", MakeWav(1, 44100, 16, 100, false, 2), "unsupported WAV encoding 2"},
      {"ogg_head.ogg", oggHead, "Ogg Vorbis"},
      {"ogg_garbage.ogg", oggGarbage, "Ogg Vorbis"},
  };
  TempDir dir;
  SilentAudioDevice device;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case, so the count of one line below belongs to this file alone.
    LogCapture log;
    const std::string path = dir.Write(c.name, c.bytes);
    EXPECT_EQ(device.LoadClip(path), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(log.Contains(c.reason)) << log.lines[0];
  }
}

TEST(AudioClipLoading, WavLayoutsAreMeasuredCorrectly) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int channels;
    int rate;
    std::uint64_t frames;
  };
  // A frame is one sample for every channel, so 11025 stereo frames at 22050 Hz last 0.5 s. RIFF
  // pads odd-sized chunks to an even length, and a reader that forgets the pad byte misses the
  // next chunk.
  const Case cases[] = {
      {"mono16", MakeWav(1, 44100, 16, 44100), 1, 44100, 44100},
      {"stereo16_22k", MakeWav(2, 22050, 16, 11025), 2, 22050, 11025},
      {"stereo8", MakeWav(2, 8000, 8, 800), 2, 8000, 800},
      {"float32", MakeWav(2, 48000, 32, 4800, false, 3), 2, 48000, 4800},
      {"odd_chunk_before_fmt", MakeWav(1, 44100, 16, 441, true), 1, 44100, 441},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto info = ReadAudioFileInfo(std::span<const std::uint8_t>(c.bytes), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->sampleRate, c.rate);
    EXPECT_EQ(info->frames, c.frames);
    EXPECT_FALSE(info->truncated);
  }
}

TEST(AudioClipLoading, WavRatesPastWhatAnIntHoldsAreRefused) {
  for (const std::uint32_t rate : {0x80000000u, 0xFFFFFFFFu}) {
    std::vector<std::uint8_t> wav = MakeWav(1, 44100, 16, 100);
    // WAV fields are little-endian, low byte first: 0x80000000 is stored as 0, 0, 0, 0x80. It is
    // one more than the largest 32-bit int, and would turn negative if narrowed.
    for (int i = 0; i < 4; ++i) wav[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));  // fmt's rate field
    std::string error;
    EXPECT_FALSE(ReadAudioFileInfo(std::span<const std::uint8_t>(wav), error)) << rate;
    EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
  }
}

TEST(AudioClipLoading, DamagedOggFilesGiveAReasonOrALength) {
  // Cut and flipped copies of shipped music: never a crash, a hang or a leak.
  const std::vector<std::uint8_t> music = ReadFile(ContentSound("music2.ogg"));
  for (std::size_t cut : {std::size_t{58}, std::size_t{4000}, music.size() / 2, music.size() - 1}) {
    std::vector<std::uint8_t> bytes(music.begin(), music.begin() + static_cast<std::ptrdiff_t>(cut));
    std::string error;
    const auto info = ReadAudioFileInfo(std::span<const std::uint8_t>(bytes), error);
    // Either outcome passes, but a refusal without a reason does not.
    EXPECT_TRUE(info || !error.empty()) << cut;
  }
  // The copy is indexed directly, so the music must be longer than 5917 bytes, the last offset
  // reached (61 * 97).
  for (std::size_t at = 0; at < 6000; at += 97) {
    std::vector<std::uint8_t> bytes = music;
    bytes[at] ^= 0x5A;
    std::string error;
    const auto info = ReadAudioFileInfo(std::span<const std::uint8_t>(bytes), error);
    // A flipped byte may still leave a readable file; then the length must not be zero.
    if (info) {
      EXPECT_GT(info->frames, 0u) << at;
    }
  }
}

TEST(AudioClipLoading, CutShortWavPlaysWhatIsThereWithAWarning) {
  std::vector<std::uint8_t> wav = MakeWav(1, 44100, 16, 44100);  // promises 1 s
  // One second is 44100 frames of 2 bytes, 88200 in all; dropping 44100 bytes leaves 22050 frames,
  // while the header still states the full size.
  wav.resize(wav.size() - 44100);                               // keeps 0.5 s
  TempDir dir;
  LogCapture log;
  SilentAudioDevice device;
  const auto clip = device.LoadClip(dir.Write("cut.wav", wav));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
  EXPECT_TRUE(log.Contains("cut short"));
}

TEST(AudioClipLoading, ClipNameIsTheFileStem) {
  EXPECT_EQ(ClipNameFromPath("content/sounds/shot.wav"), "shot");
  EXPECT_EQ(ClipNameFromPath("music1.ogg"), "music1");
  // Only the last suffix is dropped, and a dot in a folder name does not count.
  EXPECT_EQ(ClipNameFromPath("/a/b.c/theme.v2.ogg"), "theme.v2");
}

}  // namespace
}  // namespace qe
