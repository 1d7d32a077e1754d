/*
 * Cleans arbitrary bytes for display and logging, one UTF-8 sequence at a time. SequenceLength
 * decides whether SafeText keeps the bytes at the current position or replaces them, and
 * IsPlainText is the cheap test that spares the copy.
 */
#include "engine/platform/safe_text.h"

#include <algorithm>

namespace qe {

namespace {
/// Length of the valid UTF-8 sequence at `s[i]`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must precede the reads below, which would run past the end of a text cut in mid-character.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}
}  // namespace

// Stricter than SafeText, which keeps tabs. Bytes from 0x80 fail whether char is signed (below
// 0x20) or unsigned (above 0x7E).
bool IsPlainText(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  for (const char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

std::string SafeText(std::string_view text, std::size_t maxBytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(std::min(text.size(), maxBytes) + 4);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = SequenceLength(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    char escaped[5] = {};
    std::string_view piece = n ? text.substr(i, n) : kReplacement;
    if (n == 1 && (c < 0x20 || c == 0x7F) && c != '\t') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      escaped[0] = '\\';
      escaped[1] = 'x';
      escaped[2] = kHex[c >> 4];
      escaped[3] = kHex[c & 0x0F];
      piece = std::string_view(escaped, 4);
    }
    // Pieces go in whole or not at all: with maxBytes 5, "abcd" and a two-byte character give
    // "abcd...". The dots come on top of the limit.
    if (out.size() + piece.size() > maxBytes) {
      out += "...";
      return out;
    }
    out += piece;
    // A bad byte advances by one, so E2 82 41 gives two replacements, then "A".
    i += n ? n : 1;
  }
  return out;
}

}  // namespace qe
