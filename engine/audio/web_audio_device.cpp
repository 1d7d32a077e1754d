/*
 * Plays clips through the web page: the EM_JS functions pass each request to the page's
 * QuennelAudio object, and the device class calls them. Loading gives a clip a number that its
 * handle keeps; starting a voice sends that number with the voice's id, and later stop, pause,
 * resume, volume and end queries use the voice id alone. No playback state is kept on this side.
 */
#include "engine/audio/web_audio_device.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_file_info.h"
#include "engine/core/file_contents.h"
#include "engine/core/log.h"

// The subarray is a view of the module's memory, not a copy. LoadClip frees the bytes behind it on
// return, so the view must not be read after that.
EM_JS(int, qn_audio_load, (int clip, const unsigned char* bytes, int length), {
  return QuennelAudio.load(clip, HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0;
});
// The page ships some clips apart (the music, the greetings), fetched after the first
// frame: the module's file system does not hold them, and the page knows their shape.
// A voice started before its clip has arrived joins in when it has.
EM_JS(int, qn_audio_shipped_apart, (int clip, const char* path, double* seconds, int* channels, int* rate), {
  var shape = QuennelAudio.loadLater(clip, UTF8ToString(path));
  if (!shape) return 0;
  HEAPF64[seconds >> 3] = shape.seconds;
  HEAP32[channels >> 2] = shape.channels;
  HEAP32[rate >> 2] = shape.rate;
  return 1;
});
// The double negation turns the C int into a real JavaScript boolean.
EM_JS(int, qn_audio_play, (int clip, int voice, float volume, int loop, float pan), {
  return QuennelAudio.play(clip, voice, volume, !!loop, pan) ? 1 : 0;
});
EM_JS(void, qn_audio_stop, (int voice), { QuennelAudio.stop(voice); });
EM_JS(void, qn_audio_pause, (int voice), { QuennelAudio.pause(voice); });
EM_JS(void, qn_audio_resume, (int voice), { QuennelAudio.resume(voice); });
EM_JS(void, qn_audio_volume, (int voice, float volume), { QuennelAudio.volume(voice, volume); });
EM_JS(int, qn_audio_ended, (int voice), { return QuennelAudio.ended(voice) ? 1 : 0; });

namespace qe {

namespace {

/// The page's handle of a decoded clip.
class WebClipHandle final : public AudioClipHandle {
 public:
  explicit WebClipHandle(int id) : id(id) {}
  int id;
};

// Numbers start at 1 and are not reused, so a number the page has seen never comes to mean another
// clip.
int NextClipId() {
  static int next = 0;
  return ++next;
}

}  // namespace

std::shared_ptr<AudioClip> WebAudioDevice::LoadClip(const std::string& path) {
  double seconds = 0;
  int channels = 0, rate = 0;
  // The page is asked first, because a clip shipped apart would fail the file read below. A
  // refusal still uses up a number: if the first clip is an ordinary file, 1 goes to this question
  // and 2 to the load.
  if (const int id = NextClipId(); qn_audio_shipped_apart(id, path.c_str(), &seconds, &channels, &rate)) {
    return std::make_shared<AudioClip>(AudioClipInfo{ClipNameFromPath(path), path, seconds, channels, rate},
                                       std::make_unique<WebClipHandle>(id));
  }
  std::string error;
  const std::optional<std::string> contents = ReadFileContents(path, error);
  if (!contents) {
    LogWarning("audio: cannot load '{}': cannot open the file: it {}", path, error);
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes(contents->begin(), contents->end());
  // The header is parsed before the page gets the bytes, so a broken file is refused here and the
  // clip's length does not depend on the page's decoding.
  const auto info = ReadAudioFileInfo(bytes, error);
  if (!info) {
    LogWarning("audio: cannot load '{}': {}", path, error);
    return nullptr;
  }
  const int id = NextClipId();
  // Not a failure of the load: the clip is still returned with its length and shape, so callers
  // can go on using it.
  if (!qn_audio_load(id, bytes.data(), static_cast<int>(bytes.size()))) {
    LogWarning("audio: the page has no audio output; '{}' stays silent", path);
  }
  return std::make_shared<AudioClip>(
      AudioClipInfo{ClipNameFromPath(path), path, info->Seconds(), info->channels, info->sampleRate},
      std::make_unique<WebClipHandle>(id));
}

bool WebAudioDevice::StartVoice(const AudioClip& clip, const Voice& voice) {
  // The cast gives null both for a clip without a handle and for one whose handle is of another
  // type; either is refused before the page is called.
  const auto* handle = dynamic_cast<const WebClipHandle*>(clip.Handle());
  if (!handle) {
    LogWarning("audio: '{}' was not loaded for the page", clip.Name());
    return false;
  }
  if (!qn_audio_play(handle->id, static_cast<int>(voice.id), voice.volume, voice.loop, voice.pan)) {
    LogWarning("audio: the page cannot play '{}'", clip.Name());
    return false;
  }
  return true;
}

// These calls pass the same narrowed id that StartVoice gave the page; changing the conversion in
// one place only would make them miss the voice.
void WebAudioDevice::StopVoice(const Voice& voice) { qn_audio_stop(static_cast<int>(voice.id)); }
void WebAudioDevice::PauseVoice(const Voice& voice) { qn_audio_pause(static_cast<int>(voice.id)); }
void WebAudioDevice::ResumeVoice(const Voice& voice) { qn_audio_resume(static_cast<int>(voice.id)); }
void WebAudioDevice::ApplyVolume(const Voice& voice) { qn_audio_volume(static_cast<int>(voice.id), voice.volume); }
bool WebAudioDevice::VoiceEnded(const Voice& voice) const { return qn_audio_ended(static_cast<int>(voice.id)) != 0; }

}  // namespace qe
