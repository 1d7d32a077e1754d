#include "framework/editor/editor_markers.h"

namespace LumoraEngine::Attributes {

std::string& LumoraHeaderAttribute::DocUrlSetting() {
  static std::string url = "https://lumora.example/docs";
  return url;
}

LumoraHeaderAttribute::LumoraHeaderAttribute() : OnlineDocUrl(DocUrlSetting()) {}

PopupAttribute::PopupAttribute(const std::string& list, PopupValueTypes type, bool search)
    : enableSearch(search), valueType(type) {
  // Always split at the separator; empty pieces stay, as the list wrote them.
  std::string::size_type start = 0;
  for (;;) {
    const auto at = list.find(separator, start);
    values.push_back(list.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
}

}  // namespace LumoraEngine::Attributes
