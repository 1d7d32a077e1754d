/*
 * Validates notifications before scheduling and converts colours to and from hex text form.
 * CheckNotification returns the first rule broken and uses IsHexColor, which accepts what HexColor
 * writes.
 */
#include "engine/platform/notification_service.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace qe {

namespace {
constexpr double kMaxDelaySeconds = 10.0 * 365 * 24 * 3600;  ///< ten years
constexpr std::size_t kMaxTextBytes = 4096;

int Channel(float v) {
  // NaN and both infinities become 0; clamp alone would turn +infinity into 1. A value of 0.5
  // gives 127.5, rounded to 128.
  if (!std::isfinite(v)) v = 0;
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

bool IsHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  return std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string HexColor(float r, float g, float b, float a) {
  std::string out = fmt::format("#{:02X}{:02X}{:02X}", Channel(r), Channel(g), Channel(b));
  // Tested after rounding, so an alpha of 0.999 becomes 255 and is left out.
  if (Channel(a) < 255) out += fmt::format("{:02X}", Channel(a));
  return out;
}

std::string CheckNotification(const LocalNotification& n) {
  // NaN needs isfinite, because it would pass both range comparisons.
  if (!std::isfinite(n.delaySeconds) || n.delaySeconds < 0) return "the delay is negative or not a number";
  if (n.delaySeconds > kMaxDelaySeconds) return "the delay is longer than ten years";
  if (n.title.empty() && n.message.empty()) return "both the title and the message are empty";
  if (n.title.size() > kMaxTextBytes || n.message.size() > kMaxTextBytes) return "the title or the message is too long";
  if (!n.iconColor.empty() && !IsHexColor(n.iconColor)) return "the icon colour is not #RRGGBB or #RRGGBBAA";
  return {};
}

}  // namespace qe
