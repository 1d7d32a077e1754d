#pragma once
// Markers that tell the inspector how to draw a registered property. They hold data
// only and ride on the property as RTTR metadata under their MarkerKey.
#include <string>
#include <vector>

namespace LumoraEngine::Attributes {

enum class InspectorButtonLocations { Top = 0, Right = 1, Bottom = 2, Left = 3 };
enum class MessageTypes { Info = 0, Warning = 1, Error = 2 };
enum class PopupValueTypes { String = 0, StoredPref = 1, Method = 2 };
enum class MemberTypes { Field = 0, Property = 1, Method = 2 };

/// Metadata keys of the markers on a registered property.
enum class MarkerKey {
  Accordion,
  LumoraHeader,
  InspectorButton,
  Message,
  MinMaxRange,
  OverrideInspector,
  Popup,
  VisibleIf
};

struct AccordionAttribute {
  explicit AccordionAttribute(std::string title) : Title(std::move(title)) {}
  std::string Title;
};

struct LumoraHeaderAttribute {
  LumoraHeaderAttribute();
  std::string OnlineDocUrl;
  /// The framework's online documentation address, a setting of the framework.
  static std::string& DocUrlSetting();
};

struct InspectorButtonAttribute {
  InspectorButtonAttribute(std::string method, InspectorButtonLocations location)
      : MethodName(method), Label(std::move(method)), Location(location) {}
  std::string MethodName;
  std::string Label;
  InspectorButtonLocations Location;
};

struct MessageAttribute {
  MessageAttribute(std::string text, MessageTypes messageType)
      : message(text), Message(std::move(text)), MessageType(messageType) {}
  std::string message;
  std::string Message;
  MessageTypes MessageType;
};

struct MinMaxRangeAttribute {
  MinMaxRangeAttribute(float min, std::string maxGetter)
      : minLimit(min), maxLimitGetterFunction(std::move(maxGetter)) {}
  float minLimit;
  std::string maxLimitGetterFunction;  ///< a registered method of the same object giving the maximum
  bool isDynamic = true;
};

struct OverrideInspectorAttribute {};

struct PopupAttribute {
  PopupAttribute(const std::string& list, PopupValueTypes type, bool search);
  char separator = ',';
  std::vector<std::string> values;
  bool enableSearch;
  PopupValueTypes valueType;
};

struct VisibleIfAttribute {
  VisibleIfAttribute(std::string member, MemberTypes type, bool negate)
      : MemberName(std::move(member)), MemberType(type), Negate(negate) {}
  std::string MemberName;
  MemberTypes MemberType;
  bool Negate;
};

}  // namespace LumoraEngine::Attributes
