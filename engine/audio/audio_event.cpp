/*
 * Maps an event kind to a fixed lower-case word held in a string literal; a value outside the enum
 * gives "play".
 */
#include "engine/audio/audio_event.h"

namespace qe {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::Resume: return "resume";
    case AudioEventKind::Volume: return "volume";
    case AudioEventKind::Finish: return "finish";
  }
  return "play";
}

}  // namespace qe
