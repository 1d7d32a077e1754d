#pragma once
// The few things the platform services ask of the system they run on: hand an address
// to the browser, share or copy a text, name the user's languages. sdl_system_calls.cpp
// answers them on the desktop, web_system_calls.cpp in a browser page.
#include <string>
#include <vector>

namespace qe {

/// Opens a checked address in the system's browser (a new tab in a page); false with
/// the reason in `error` when the system refuses.
bool SystemOpenAddress(const std::string& address, std::string& error);
/// Puts the text on the clipboard; false with the reason in `error`. Does nothing (and
/// succeeds) where no clipboard is running, as in headless runs.
bool SystemCopyText(const std::string& text, std::string& error);
/// Opens the system's own share sheet with the text, where there is one (a phone's
/// browser); false when there is none, and the caller copies the text instead.
bool SystemShareText(const std::string& text);
/// Physical pixels per density-independent pixel of the screen (Android's dp: 1 at
/// 160 dpi): the browser's devicePixelRatio in a page, the display's dpi / 160 on the
/// desktop, 1 where it is unknown (headless runs).
double SystemScreenDensity();
/// The user's preferred locales, best first, as "fr_FR" or "fr"; empty when unknown.
std::vector<std::string> SystemPreferredLocales();

}  // namespace qe
