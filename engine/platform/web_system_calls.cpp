#include "engine/platform/system_calls.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>
#include <utility>

// A page opens addresses in a new tab, shares through the Web Share API where the
// browser has it and copies to the clipboard otherwise.
//
// window.open with "noopener" always returns null, so it cannot tell an opened tab from
// a blocked one. The tab is opened blank instead (null when the browser blocks it), cut
// from this page (no opener, so it cannot reach back into the game) and only then sent
// to the address.
EM_JS(int, qn_open_address, (const char* address), {
  var w = null;
  try { w = window.open('', '_blank'); } catch (e) { return 0; }
  if (!w) return 0;
  try {
    w.opener = null;
    w.location.replace(UTF8ToString(address));
  } catch (e) {
    try { w.close(); } catch (e2) {}
    return 0;
  }
  return 1;
});
EM_JS(double, qn_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, qn_share_text, (const char* text), {
  if (!navigator.share) return 0;
  navigator.share({ text: UTF8ToString(text) }).catch(function (e) { console.warn('share: ' + e); });
  return 1;
});
EM_JS(int, qn_copy_text, (const char* text), {
  var t = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(t).catch(function (e) { console.warn('clipboard: ' + e); });
    return 1;
  }
  return 0;
});
EM_JS(char*, qn_page_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ''];
  var v = list.join(',');
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

namespace qe {

namespace {

// A page has no store app to hand a store's own address to: it opens the store's web
// page for the same app or search instead.
std::string WebFormOf(const std::string& address) {
  static constexpr std::pair<std::string_view, std::string_view> kForms[] = {
      {"market://details?", "https://play.google.com/store/apps/details?"},
      {"market://search?", "https://play.google.com/store/search?"},
      {"market://", "https://play.google.com/store/"},
      {"itms-apps://", "https://"},
  };
  for (const auto& [from, to] : kForms) {
    if (address.rfind(from, 0) == 0) return std::string(to) + address.substr(from.size());
  }
  return address;
}

}  // namespace

bool SystemOpenAddress(const std::string& address, std::string& error) {
  if (qn_open_address(WebFormOf(address).c_str())) return true;
  error = "the browser blocked the new tab";
  return false;
}

double SystemScreenDensity() { return qn_device_pixel_ratio(); }

bool SystemCopyText(const std::string& text, std::string& error) {
  if (qn_copy_text(text.c_str())) return true;
  error = "the page has no clipboard";
  return false;
}

bool SystemShareText(const std::string& text) { return qn_share_text(text.c_str()) != 0; }

std::vector<std::string> SystemPreferredLocales() {
  std::vector<std::string> out;
  char* p = qn_page_languages();
  if (!p) return out;
  const std::string list(p);
  std::free(p);
  std::size_t start = 0;
  while (start < list.size()) {
    // The last entry has no comma after it, so its end is clamped to the list size. "fr-FR,en"
    // yields "fr_FR" from 0 to 5, then "en" from 6 to 8.
    const std::size_t end = std::min(list.find(',', start), list.size());
    std::string code = list.substr(start, end - start);
    for (char& c : code) {
      if (c == '-') c = '_';
    }
    if (!code.empty()) out.push_back(std::move(code));
    start = end + 1;
  }
  return out;
}

}  // namespace qe
