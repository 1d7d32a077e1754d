/*
 * Answers the platform services' system calls through SDL. Each function stands alone and turns
 * SDL's result codes into a plain value or an error text.
 */
#include "engine/platform/system_calls.h"

#include <SDL.h>

namespace qe {

bool SystemOpenAddress(const std::string& address, std::string& error) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

bool SystemCopyText(const std::string& text, std::string& error) {
  // SDL's clipboard belongs to the video subsystem, so that must be running first.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

bool SystemShareText(const std::string&) { return false; }

double SystemScreenDensity() {
  float dpi = 0;
  // Asks about the first display only; 240 dpi gives 1.5.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return 1.0;
  return dpi / 160.0;
}

std::vector<std::string> SystemPreferredLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
      std::string code = l->language;
      if (l->country) code += std::string("_") + l->country;
      out.push_back(std::move(code));
    }
    // The array is one SDL allocation; the codes were copied out above.
    SDL_free(locales);
  }
  return out;
}

}  // namespace qe
