#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/text/text_backend.h"

// The page lays the text out with its own shaping and line breaking (text.js); these
// calls hand over the string and get back the size and, when drawing, the pixels in a
// buffer allocated on this module's heap.
EM_JS(int, qn_text_layout, (const char* utf8, int length, int pixelSize, int wrapWidth, float spacing, int align,
                            const char* language, int draw, int* size), {
  var text = UTF8ToString(utf8, length);
  var l = QuennelText.layout(text, pixelSize, wrapWidth, spacing, align, UTF8ToString(language));
  HEAP32[size >> 2] = l.width;
  HEAP32[(size >> 2) + 1] = l.height;
  if (!draw) return 0;
  var pixels = QuennelText.draw(l);
  if (!pixels) return 0;
  var ptr = _malloc(pixels.length);
  if (!ptr) return 0;
  HEAPU8.set(pixels, ptr);
  return ptr;
});

namespace qe {

namespace {

// The page's layout drops what the desktop backend drops: control characters other
// than line breaks and tabs.
std::string Cleaned(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\n' && c != '\t') continue;
    out.push_back(ch);
  }
  return out;
}

}  // namespace

Image DrawTextImage(const FontLibrary&, std::string_view utf8, const TextStyle& style) {
  const std::string text = Cleaned(utf8);
  if (text.empty()) return Image();
  int size[2] = {0, 0};
  auto* pixels = reinterpret_cast<std::uint8_t*>(qn_text_layout(text.data(), static_cast<int>(text.size()),
                                                                style.pixelSize, style.wrapWidth, style.lineSpacing,
                                                                static_cast<int>(style.align), style.language.c_str(),
                                                                1, size));
  if (!pixels) return Image();
  Image image(size[0], size[1]);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  std::free(pixels);
  return image;
}

TextExtent MeasureTextExtent(const FontLibrary&, std::string_view utf8, const TextStyle& style) {
  const std::string text = Cleaned(utf8);
  if (text.empty()) return {};
  int size[2] = {0, 0};
  qn_text_layout(text.data(), static_cast<int>(text.size()), style.pixelSize, style.wrapWidth, style.lineSpacing,
                 static_cast<int>(style.align), style.language.c_str(), 0, size);
  return {size[0], size[1]};
}

}  // namespace qe
