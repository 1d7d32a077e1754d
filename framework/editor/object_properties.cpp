/*
 * Describes a scene object's components as JSON and applies edits to their registered properties.
 * A text edit enters at SetProperty, which finds the component and property, has the text parsed
 * to the property's type and hands the result to SetPropertyValue; already typed values enter
 * there directly. That step checks the range, writes the value and then runs "OnValidate" through
 * InvokeMethod, which also fetches the upper limit of a slider range. Nothing is kept between
 * calls here, and failures come back as text, with an empty string meaning success.
 */
#include "framework/editor/object_properties.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/value_text.h"
#include "framework/core/type_name.h"
#include "framework/editor/editor_markers.h"
#include "framework/editor/property_text.h"
#include "framework/editor/reflection_utils.h"
#include "framework/editor/type_registry.h"

namespace LumoraEngine::Utils {

using namespace LumoraEngine::Attributes;
using nlohmann::json;

namespace {
// Metadata comes back as a copy: the marker is returned by value.
template <typename T>
std::optional<T> Marker(const rttr::property& p, MarkerKey key) {
  // A key without metadata yields an invalid variant, so the type test covers both "no marker" and
  // a marker of another type stored under this key.
  const rttr::variant m = p.get_metadata(key);
  if (!m.is_type<T>()) return std::nullopt;
  return m.get_value<T>();
}

const char* LocationName(InspectorButtonLocations l) {
  switch (l) {
    case InspectorButtonLocations::Top: return "Top";
    case InspectorButtonLocations::Right: return "Right";
    case InspectorButtonLocations::Bottom: return "Bottom";
    case InspectorButtonLocations::Left: return "Left";
  }
  // Reached only by a value outside the four enumerators; an enumerator added without its own case
  // would also be shown as Top.
  return "Top";
}
// The last arm is the fallback: whatever is neither Error nor Warning reads as Info. The two
// functions below work the same way, falling back to String and Field.
const char* MessageTypeName(MessageTypes t) {
  return t == MessageTypes::Error ? "Error" : t == MessageTypes::Warning ? "Warning" : "Info";
}
const char* PopupTypeName(PopupValueTypes t) {
  return t == PopupValueTypes::Method ? "Method" : t == PopupValueTypes::StoredPref ? "StoredPref" : "String";
}
const char* MemberTypeName(MemberTypes t) {
  return t == MemberTypes::Method ? "Method" : t == MemberTypes::Property ? "Property" : "Field";
}
}  // namespace

// One property may carry several markers, at most one for each key. Their order in the result is
// the order of the tests here, not that of registration.
json MarkersJson(const rttr::property& p) {
  // Made an array explicitly: a default json is null, and a property without markers must give [].
  json out = json::array();
  if (auto m = Marker<AccordionAttribute>(p, MarkerKey::Accordion))
    out.push_back({{"kind", "Accordion"}, {"title", m->Title}});
  if (auto m = Marker<LumoraHeaderAttribute>(p, MarkerKey::LumoraHeader))
    out.push_back({{"kind", "LumoraHeader"}, {"onlineDocUrl", m->OnlineDocUrl}});
  if (auto m = Marker<InspectorButtonAttribute>(p, MarkerKey::InspectorButton))
    out.push_back({{"kind", "InspectorButton"},
                   {"method", m->MethodName},
                   {"label", m->Label},
                   {"location", LocationName(m->Location)}});
  if (auto m = Marker<MessageAttribute>(p, MarkerKey::Message))
    out.push_back({{"kind", "Message"}, {"message", m->Message}, {"messageType", MessageTypeName(m->MessageType)}});
  if (auto m = Marker<MinMaxRangeAttribute>(p, MarkerKey::MinMaxRange))
    out.push_back(
        {{"kind", "MinMaxRange"}, {"minLimit", m->minLimit}, {"maxLimitGetterFunction", m->maxLimitGetterFunction}});
  // This marker has no data, so its presence is all there is to report.
  if (Marker<OverrideInspectorAttribute>(p, MarkerKey::OverrideInspector).has_value())
    out.push_back({{"kind", "OverrideInspector"}});
  if (auto m = Marker<PopupAttribute>(p, MarkerKey::Popup))
    out.push_back({{"kind", "Popup"},
                   {"values", m->values},
                   {"valueType", PopupTypeName(m->valueType)},
                   {"enableSearch", m->enableSearch}});
  if (auto m = Marker<VisibleIfAttribute>(p, MarkerKey::VisibleIf))
    out.push_back({{"kind", "VisibleIf"},
                   {"memberName", m->MemberName},
                   {"memberType", MemberTypeName(m->MemberType)},
                   {"negate", m->Negate}});
  return out;
}

json InspectObject(qe::GameObject& obj) {
  json comps = json::array();
  for (const auto& owned : obj.components()) {
    qe::Component& c = *owned;
    const rttr::type t = TypeRegistry::TypeOf(c);
    // An unregistered component has an invalid type, which must not be looked up; it takes the
    // same path as a type without stored information.
    const TypeInformation* info = t.is_valid() ? ReflectionUtils::GetTypeInformation(t) : nullptr;
    if (!info) {
      // The name comes from the object's dynamic type. This entry has no "properties" or "methods"
      // key, so readers must look at "registered" first.
      comps.push_back({{"type", std::string(WithoutNamespaces(Demangle(typeid(c).name())))}, {"registered", false}});
      continue;
    }
    const rttr::instance inst = TypeRegistry::InstanceOf(c);
    json props = json::array();
    for (const rttr::property& p : info->properties) {
      // A static property belongs to the class, not to this object. SetProperty turns it down as
      // well, so what is listed and what can be set agree.
      if (p.is_static()) continue;
      props.push_back({{"name", p.get_name().to_string()},
                       {"type", TypeLabel(p.get_type())},
                       {"value", ValueToJson(p.get_value(inst))},
                       {"readOnly", p.is_readonly()},
                       {"markers", MarkersJson(p)}});
    }
    json methods = json::array();
    // Names only, whatever the signature: a listed method that needs other arguments gives an
    // empty result when InvokeMethod is asked to run it.
    for (const auto& [name, m] : info->methodsCache) methods.push_back(name);
    comps.push_back({{"type", TypeRegistry::ShortName(t)},
                     {"fullName", t.get_name().to_string()},
                     {"registered", true},
                     {"enabled", c.enabled()},
                     {"properties", std::move(props)},
                     {"methods", std::move(methods)}});
  }
  json children = json::array();
  // Children are given by name and not descended into; a caller walking the tree inspects each one
  // in turn.
  for (const qe::Transform* t : obj.transform().children()) children.push_back(t->gameObject().name());
  return {{"path", obj.Path()}, {"components", std::move(comps)}, {"children", std::move(children)}};
}

qe::Component* FindRegisteredComponent(qe::GameObject& obj, const std::string& component) {
  // The first match in component order wins. With A::Glow before B::Glow, "Glow" finds the first,
  // and the second needs its full name; a second component of the same type cannot be reached by
  // name.
  for (const auto& owned : obj.components()) {
    const rttr::type t = TypeRegistry::TypeOf(*owned);
    if (t.is_valid() && (TypeRegistry::ShortName(t) == component || t.get_name() == component)) return owned.get();
  }
  return nullptr;
}

std::optional<std::pair<float, float>> InspectorRange(qe::Component& c, const rttr::property& p) {
  const auto range = Marker<MinMaxRangeAttribute>(p, MarkerKey::MinMaxRange);
  if (!range) return std::nullopt;
  // As the inspector's slider: the getter's value, or one above the minimum without it.
  const rttr::variant maxV = InvokeMethod(c, range->maxLimitGetterFunction);
  // With a minimum of 0 and no usable getter the range is 0 to 1. A getter that returns an int or
  // a double counts as unusable, since the type must be exactly float.
  const float maxLimit = maxV.is_type<float>() ? maxV.get_value<float>() : range->minLimit + 1;
  // Keeps the pair ordered: minimum 0 and a getter value of -2 give 0 to 0, so only 0 is accepted.
  // The getter runs on each call, so the range follows the component's current state.
  return std::pair{range->minLimit, std::max(maxLimit, range->minLimit)};
}

std::string SetPropertyValue(qe::Component& c, const rttr::property& p, const rttr::variant& value) {
  if (p.is_readonly()) return "property '" + p.get_name().to_string() + "' is read-only";
  // A value the inspector could not give is refused here too (a ring 50 units wide drawn
  // with thousands of points takes a minute a frame).
  if (value.is_type<float>()) {
    if (const auto range = InspectorRange(c, p)) {
      const float v = value.get_value<float>();
      // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
      // refused too.
      if (!(v >= range->first && v <= range->second))
        return "property '" + p.get_name().to_string() + "' takes values from " + qe::ShortestFloatText(range->first) +
               " to " + qe::ShortestFloatText(range->second);
    }
  }
  rttr::instance inst = TypeRegistry::InstanceOf(c);
  if (!p.set_value(inst, value)) return "property '" + p.get_name().to_string() + "' refused the value";
  // Must follow the write, since the method is to see the new value. It may adjust the property
  // again, so callers should read the value back rather than assume it. Without a registered
  // "OnValidate" the call does nothing.
  InvokeMethod(c, "OnValidate");
  return {};
}

std::string SetProperty(qe::GameObject& obj, const std::string& component, const std::string& property,
                        const std::string& value) {
  qe::Component* c = FindRegisteredComponent(obj, component);
  if (!c) return "'" + obj.Path() + "' has no registered component '" + component + "'";
  const auto p = ReflectionUtils::GetCachedProperty(TypeRegistry::TypeOf(*c), property);
  if (!p || p->is_static()) return "component '" + component + "' has no registered property '" + property + "'";
  // Tested before parsing, so that a read-only property is reported as such even when the text is
  // malformed. SetPropertyValue repeats the test for callers that start there.
  if (p->is_readonly()) return "property '" + property + "' is read-only";
  std::string error;
  const auto parsed = ParseValue(p->get_type(), value, error);
  if (!parsed) return error;
  return SetPropertyValue(*c, *p, *parsed);
}

rttr::variant InvokeMethod(qe::Component& c, const std::string& name) {
  const TypeInformation* info = ReflectionUtils::GetTypeInformation(TypeRegistry::TypeOf(c));
  if (!info) return {};
  auto it = info->methodsCache.find(name);
  if (it == info->methodsCache.end()) return {};
  const auto params = it->second.get_parameter_infos();
  if (params.size() == 0) return it->second.invoke(TypeRegistry::InstanceOf(c));
  // Also accepts a function that takes the component itself as its one parameter. Comparing raw
  // types ignores pointers and const, so T& and const T* both match, and the component is passed
  // as the argument.
  if (params.size() == 1 && params.begin()->get_type().get_raw_type() == info->type.get_raw_type())
    return TypeRegistry::InvokeWithSelf(it->second, c);
  return {};
}

}  // namespace LumoraEngine::Utils
