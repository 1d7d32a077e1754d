#pragma once
// Registered property values as JSON (for the driver and the inspector) and from the text
// a designer types: numbers, switches, texts, colours "#RRGGBB[AA]", vectors "x,y[,z]",
// enumeration names and textures by content path.
#include <nlohmann/json.hpp>
#include <optional>
#include <rttr/type>
#include <string>

namespace LumoraEngine::Utils {

nlohmann::json ValueToJson(const rttr::variant& value);
/// A readable name of a property's type ("float", "Color", "Texture").
std::string TypeLabel(const rttr::type& t);
/// `text` as a value of type `t`, or nothing with `error` set.
std::optional<rttr::variant> ParseValue(const rttr::type& t, const std::string& text, std::string& error);

}  // namespace LumoraEngine::Utils
