/*
 * Asks the X server for a window's size by calling XGetGeometry in the libX11 already loaded;
 * builds without Linux and SDL's X11 driver give nullopt.
 */
#include "engine/render/x11_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace qe {

std::optional<PxSize> X11WindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Has to precede the lookup below: its statics are filled once, so a first call made before
  // libX11 was loaded would keep null for good.
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  // SDL loads libX11 itself; it is looked up here, not linked, so other systems need none.
  static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  using GetGeometry = int (*)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  static auto getGeometry = x11 ? reinterpret_cast<GetGeometry>(dlsym(x11, "XGetGeometry")) : nullptr;
  if (!getGeometry) return std::nullopt;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
    return std::nullopt;
  return PxSize{static_cast<int>(w), static_cast<int>(h)};
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace qe
