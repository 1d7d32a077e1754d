#pragma once
// The size an X11 window really has on the X server. Without a window manager SDL may
// believe a request was carried out (full screen) while the window kept its size.
#include <optional>

#include "engine/render/render_types.h"

struct SDL_Window;

namespace qe {

/// The window's size on the X server, or nullopt when it is not an X11 window.
std::optional<PxSize> X11WindowSize(SDL_Window* window);

}  // namespace qe
