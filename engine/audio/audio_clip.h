#pragma once
// A loaded sound: what it is called, how long it plays, and (for a backend that plays
// sound) the backend's decoded data.
#include <memory>
#include <string>

namespace qe {

/// Backend-owned decoded data behind a clip; each backend derives its own.
class AudioClipHandle {
 public:
  virtual ~AudioClipHandle() = default;
};

struct AudioClipInfo {
  std::string name;    ///< the file name without folder and extension ("shot")
  std::string path;    ///< where it was loaded from; empty for clips made in code
  double length = 0;   ///< seconds of one play-through
  int channels = 0;    ///< of the source file
  int sampleRate = 0;  ///< of the source file
};

class AudioClip {
 public:
  explicit AudioClip(AudioClipInfo info, std::unique_ptr<AudioClipHandle> handle = nullptr);

  const std::string& Name() const { return m_info.name; }
  const std::string& Path() const { return m_info.path; }
  double Length() const { return m_info.length; }
  int Channels() const { return m_info.channels; }
  int SampleRate() const { return m_info.sampleRate; }
  const AudioClipInfo& Info() const { return m_info; }
  /// Null for clips without decoded data (the silent backend's, or clips made in code).
  const AudioClipHandle* Handle() const { return m_handle.get(); }

 private:
  AudioClipInfo m_info;
  std::unique_ptr<AudioClipHandle> m_handle;
};

/// "content/sounds/shot.wav" -> "shot": the name events and logs use for a clip.
std::string ClipNameFromPath(const std::string& path);

}  // namespace qe
