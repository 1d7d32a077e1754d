/*
 * Answers the system calls in a browser page through small JavaScript functions, with C++ wrappers
 * that turn their results into bools, strings and fixed error texts. Strings cross the boundary as
 * UTF-8 in the module's memory.
 */
#include "engine/platform/system_calls.h"

#include <emscripten.h>

#include <cstdlib>

// A page opens addresses in a new tab, shares through the Web Share API where the
// browser has it and copies to the clipboard otherwise.
EM_JS(int, qn_open_address, (const char* address), {
  var w = window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  return w === null ? 0 : 1;
});
// Returns 1 once sharing has started. The promise settles later, so a failure or a cancelled share
// reaches the console and not the caller.
EM_JS(int, qn_share_text, (const char* text), {
  if (!navigator.share) return 0;
  navigator.share({ text: UTF8ToString(text) }).catch(function (e) { console.warn('share: ' + e); });
  return 1;
});
// As with sharing, 1 means the write was started, not that the text has arrived on the clipboard.
EM_JS(int, qn_copy_text, (const char* text), {
  var t = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(t).catch(function (e) { console.warn('clipboard: ' + e); });
    return 1;
  }
  return 0;
});
// The caller owns the returned buffer and must free it. Its size counts UTF-8 bytes plus the
// terminating zero.
EM_JS(char*, qn_page_languages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ''];
  var v = list.join(',');
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

namespace qe {

bool SystemOpenAddress(const std::string& address, std::string& error) {
  if (qn_open_address(address.c_str())) return true;
  error = "the browser blocked the new tab";
  return false;
}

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
