/*
 * Converts registered property values to JSON for display and parses text back into typed values,
 * choosing the conversion by exact type in both directions. The two forms differ for some types: a
 * texture is shown by its size but set by content path, and a vector is shown as an object but
 * read as a list of numbers. TypeLabel supplies the type names used in the error messages.
 */
#include "framework/editor/property_text.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/math.h"
#include "engine/core/value_text.h"
#include "engine/resources/resources.h"
#include "framework/editor/type_registry.h"
#include "framework/effects/blend_material.h"

namespace LumoraEngine::Utils {

namespace {
// A float as the shortest decimal that reads back to it (0.2, not 0.20000000298).
nlohmann::json FloatJson(float f) {
  const std::string text = qe::ShortestFloatText(f);
  // A float that has no decimal text becomes null.
  if (text.empty()) return nullptr;
  return std::strtod(text.c_str(), nullptr);
}
}  // namespace

std::string TypeLabel(const rttr::type& t) {
  if (t == rttr::type::get<std::string>()) return "string";
  if (t == rttr::type::get<Texture>()) return "Texture";
  return TypeRegistry::ShortName(t);
}

nlohmann::json ValueToJson(const rttr::variant& v) {
  const rttr::type t = v.get_type();
  // Comes before the reads below, as an empty variant holds no value to take.
  if (!v.is_valid()) return nullptr;
  if (t == rttr::type::get<bool>()) return v.get_value<bool>();
  if (t == rttr::type::get<int>()) return v.get_value<int>();
  if (t == rttr::type::get<float>()) return FloatJson(v.get_value<float>());
  if (t == rttr::type::get<double>()) {
    const double d = v.get_value<double>();
    // JSON has no NaN or infinity, so these become null.
    return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
  }
  if (t == rttr::type::get<std::string>()) return v.get_value<std::string>();
  if (t == rttr::type::get<qe::Color>()) return v.get_value<qe::Color>().ToHex();
  if (t == rttr::type::get<qe::Vec2>()) {
    const auto p = v.get_value<qe::Vec2>();
    return {{"x", FloatJson(p.x)}, {"y", FloatJson(p.y)}};
  }
  if (t == rttr::type::get<qe::Vec3>()) {
    const auto p = v.get_value<qe::Vec3>();
    return {{"x", FloatJson(p.x)}, {"y", FloatJson(p.y)}, {"z", FloatJson(p.z)}};
  }
  if (t == rttr::type::get<Texture>()) {
    const auto tex = v.get_value<Texture>();
    // An unset texture is a normal value and reads as null.
    if (!tex) return nullptr;
    return {{"width", tex->width}, {"height", tex->height}};
  }
  // A value that matches no registered enumerator gives an empty string.
  if (t.is_enumeration()) return t.get_enumeration().value_to_name(v).to_string();
  // Other types use RTTR's own text conversion, so an unsigned 7 appears as the string "7", not as
  // a number. Without a conversion the result is null.
  bool ok = false;
  std::string text = v.to_string(&ok);
  return ok ? nlohmann::json(text) : nlohmann::json(nullptr);
}

std::optional<rttr::variant> ParseValue(const rttr::type& t, const std::string& text, std::string& error) {
  const std::string label = TypeLabel(t);
  // Clears text left from an earlier call. Branches without a message of their own fall through to
  // the general one at the end.
  error.clear();
  if (t == rttr::type::get<bool>()) {
    if (auto v = qe::ParseSwitch(text)) return rttr::variant(*v);
  } else if (t == rttr::type::get<int>()) {
    if (auto v = qe::ParseInt(text)) return rttr::variant(*v);
  } else if (t == rttr::type::get<float>()) {
    // The number is parsed as a double and must fit before the cast, because converting an
    // out-of-range double to float is undefined. 1e39 is refused; the limit sits just under the
    // largest float, about 3.4028e38.
    if (auto v = qe::ParseFiniteNumber(text); v && std::fabs(*v) <= 3.4e38)
      return rttr::variant(static_cast<float>(*v));
  } else if (t == rttr::type::get<double>()) {
    if (auto v = qe::ParseFiniteNumber(text)) return rttr::variant(*v);
  } else if (t == rttr::type::get<std::string>()) {
    return rttr::variant(text);
  } else if (t == rttr::type::get<qe::Color>()) {
    if (auto c = qe::ParseColorText(text)) return rttr::variant(*c);
  } else if (t == rttr::type::get<qe::Vec2>()) {
    if (auto f = qe::ParseFloatList(text, 2, 2)) return rttr::variant(qe::Vec2{(*f)[0], (*f)[1]});
  } else if (t == rttr::type::get<qe::Vec3>()) {
    // The third number is optional: 1 and 2 give (1, 2, 0).
    if (auto f = qe::ParseFloatList(text, 2, 3))
      return rttr::variant(qe::Vec3{(*f)[0], (*f)[1], f->size() > 2 ? (*f)[2] : 0.0f});
  } else if (t == rttr::type::get<Texture>()) {
    // Through the resources, which refuse paths leaving the content folder.
    if (auto tex = qe::Resources::LoadTexture(text)) return rttr::variant(Texture(tex));
    error = "no texture at content path '" + text + "'";
    return std::nullopt;
  } else if (t.is_enumeration()) {
    const rttr::enumeration e = t.get_enumeration();
    // Takes the registered name of an enumerator; an unknown name yields an invalid variant.
    rttr::variant v = e.name_to_value(text);
    if (v.is_valid()) return v;
    error = "'" + text + "' is no value of " + label;
    return std::nullopt;
  } else {
    // Types that ValueToJson shows only through the RTTR text conversion end here, so they can be
    // read but not set.
    error = "properties of type " + label + " cannot be set from text";
    return std::nullopt;
  }
  error = "'" + text + "' is not a valid " + label;
  return std::nullopt;
}

}  // namespace LumoraEngine::Utils
