// The value texts of the driver's `set` (and what `inspect` prints back) on any bytes:
// every form either refuses the text or gives a value that prints and reads back the
// same; nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto v = qe::ParseFiniteNumber(text)) {
    if (!std::isfinite(*v)) std::abort();
    const float f = static_cast<float>(*v);
    if (std::isfinite(f)) {
      const auto back = qe::ParseFiniteNumber(qe::ShortestFloatText(f));
      if (!back || static_cast<float>(*back) != f) std::abort();
    }
  }
  if (const auto i = qe::ParseInt(text); i && qe::ParseInt(std::to_string(*i)) != i) std::abort();
  if (const auto b = qe::ParseSwitch(text); b && text != "true" && text != "false" && text != "1" && text != "0")
    std::abort();
  if (const auto c = qe::ParseColorText(text)) {
    const auto back = qe::ParseColorText(c->ToHex());
    if (!back || back->ToHex() != c->ToHex()) std::abort();
  }
  if (const auto list = qe::ParseFloatList(text, 2, 3)) {
    if (list->size() < 2 || list->size() > 3) std::abort();
    for (float f : *list)
      if (!std::isfinite(f) || std::fabs(f) > 1e9f) std::abort();
  }
  return 0;
}
