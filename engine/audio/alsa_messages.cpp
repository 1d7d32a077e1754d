#include "engine/audio/alsa_messages.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace qe {

#if defined(__linux__)
namespace {
// snd_lib_error_handler_t of <alsa/error.h>; ALSA is looked up at run time, as SDL does,
// so that a system without it still runs.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
}  // namespace

void SilenceAlsaMessages() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept open: SDL loads the same library, and the handler must stay set while it probes.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}
#else
void SilenceAlsaMessages() {}
#endif

}  // namespace qe
