/*
 * Turns registered property values into JSON and typed text back into values. Both directions
 * choose a branch by exact type, with enumerations tested only after the named types, and numbers
 * and colours are accepted only when the whole text was consumed. The two formats differ for some
 * types: a vector is written as an object but read as "x,y", and a texture is written as its size
 * but read from a content path.
 */
#include "framework/editor/property_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/math.h"
#include "engine/resources/resources.h"
#include "framework/editor/type_registry.h"
#include "framework/effects/blend_material.h"

namespace LumoraEngine::Utils {

namespace {
std::optional<double> ParseNumber(const std::string& s) {
  double v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // from_chars ignores the locale and skips no leading spaces. Comparing p with end refuses
  // trailing text such as "1.5px", and isfinite is needed because from_chars also reads "inf" and
  // "nan".
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Each part must be a plain number, so "1, 2" fails on the space and "1,,2" on the empty part; an
// empty text yields no parts and fails the minimum count.
std::optional<std::vector<float>> ParseFloats(const std::string& s, std::size_t minCount, std::size_t maxCount) {
  std::vector<float> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    auto v = ParseNumber(part);
    if (!v || std::fabs(*v) > 1e9) return std::nullopt;
    out.push_back(static_cast<float>(*v));
  }
  if (out.size() < minCount || out.size() > maxCount) return std::nullopt;
  return out;
}

// "#RRGGBB[AA]", or without the '#' (which starts a comment on a driver line).
std::optional<qe::Color> ParseColor(const std::string& text) {
  const std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  std::uint32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  if (s.size() == 6) return qe::Color::Hex(v);
  // "FF800080" gives v >> 8 = 0xFF8000 for the colour and 0x80 = 128 for alpha, about 0.502.
  return qe::Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
}
// A float as the shortest decimal that reads back to it (0.2, not 0.20000000298).
nlohmann::json FloatJson(float f) {
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return static_cast<double>(f);
  // Widening 0.2f directly would expose its binary error, so the short text is read again as a
  // double; to_chars writes no terminator, hence the string.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}
}  // namespace

std::string TypeLabel(const rttr::type& t) {
  if (t == rttr::type::get<std::string>()) return "string";
  if (t == rttr::type::get<Texture>()) return "Texture";
  return TypeRegistry::ShortName(t);
}

nlohmann::json ValueToJson(const rttr::variant& v) {
  const rttr::type t = v.get_type();
  if (!v.is_valid()) return nullptr;
  if (t == rttr::type::get<bool>()) return v.get_value<bool>();
  if (t == rttr::type::get<int>()) return v.get_value<int>();
  if (t == rttr::type::get<float>()) return FloatJson(v.get_value<float>());
  if (t == rttr::type::get<double>()) {
    const double d = v.get_value<double>();
    return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
  }
  if (t == rttr::type::get<std::string>()) return v.get_value<std::string>();
  if (t == rttr::type::get<qe::Color>()) return v.get_value<qe::Color>().ToHex();
  if (t == rttr::type::get<qe::Vec2>()) {
    const auto p = v.get_value<qe::Vec2>();
    // Pairs that start with a string make nlohmann build an object, not an array.
    return {{"x", FloatJson(p.x)}, {"y", FloatJson(p.y)}};
  }
  if (t == rttr::type::get<qe::Vec3>()) {
    const auto p = v.get_value<qe::Vec3>();
    return {{"x", FloatJson(p.x)}, {"y", FloatJson(p.y)}, {"z", FloatJson(p.z)}};
  }
  if (t == rttr::type::get<Texture>()) {
    const auto tex = v.get_value<Texture>();
    if (!tex) return nullptr;
    return {{"width", tex->width}, {"height", tex->height}};
  }
  if (t.is_enumeration()) return t.get_enumeration().value_to_name(v).to_string();
  bool ok = false;
  std::string text = v.to_string(&ok);
  return ok ? nlohmann::json(text) : nlohmann::json(nullptr);
}

// Failed switches, numbers, colours and vectors drop out of the chain to the shared message at the
// end; textures, enumerations and unsupported types set their own error and return at once.
std::optional<rttr::variant> ParseValue(const rttr::type& t, const std::string& text, std::string& error) {
  const std::string label = TypeLabel(t);
  error.clear();
  if (t == rttr::type::get<bool>()) {
    if (text == "true" || text == "1") return rttr::variant(true);
    if (text == "false" || text == "0") return rttr::variant(false);
  } else if (t == rttr::type::get<int>()) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "1.5" stops at the point and "2147483648" is out of range, so both are refused instead of
    // being cut to an int.
    if (ec == std::errc() && p == text.data() + text.size()) return rttr::variant(v);
  } else if (t == rttr::type::get<float>()) {
    // The limit lies just under the largest float (about 3.4028e38), which keeps the narrowing
    // cast in range.
    if (auto v = ParseNumber(text); v && std::fabs(*v) <= 3.4e38) return rttr::variant(static_cast<float>(*v));
  } else if (t == rttr::type::get<double>()) {
    if (auto v = ParseNumber(text)) return rttr::variant(*v);
  } else if (t == rttr::type::get<std::string>()) {
    return rttr::variant(text);
  } else if (t == rttr::type::get<qe::Color>()) {
    if (auto c = ParseColor(text)) return rttr::variant(*c);
  } else if (t == rttr::type::get<qe::Vec2>()) {
    if (auto f = ParseFloats(text, 2, 2)) return rttr::variant(qe::Vec2{(*f)[0], (*f)[1]});
  } else if (t == rttr::type::get<qe::Vec3>()) {
    // "1,2" is enough for a Vec3 and gets z = 0.
    if (auto f = ParseFloats(text, 2, 3))
      return rttr::variant(qe::Vec3{(*f)[0], (*f)[1], f->size() > 2 ? (*f)[2] : 0.0f});
  } else if (t == rttr::type::get<Texture>()) {
    // Through the resources, which refuse paths leaving the content folder.
    if (auto tex = qe::Resources::LoadTexture(text)) return rttr::variant(Texture(tex));
    error = "no texture at content path '" + text + "'";
    return std::nullopt;
  } else if (t.is_enumeration()) {
    const rttr::enumeration e = t.get_enumeration();
    rttr::variant v = e.name_to_value(text);
    if (v.is_valid()) return v;
    error = "'" + text + "' is no value of " + label;
    return std::nullopt;
  } else {
    error = "properties of type " + label + " cannot be set from text";
    return std::nullopt;
  }
  error = "'" + text + "' is not a valid " + label;
  return std::nullopt;
}

}  // namespace LumoraEngine::Utils
