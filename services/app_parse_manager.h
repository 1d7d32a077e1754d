#pragma once
// Reads the promotion list: tab-separated records, one per line (CR, LF and CR LF all
// end a line), a header line first. Fields: id, name, icon, Android store address, iOS
// store address; later fields are ignored. A record with fewer than five fields is
// skipped with a log line. The Android address gets the campaign tag appended.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/app_info.h"

namespace Tamarow::Plus {

class AppParseManager {
 public:
  /// Without a text (a missing resource) the list is empty.
  explicit AppParseManager(const std::optional<std::string>& text, std::string_view campaignSource);

  const std::vector<AppInfo>& GetAppList() const { return appList; }
  const std::vector<AppInfo> appList;

 private:
  static std::vector<AppInfo> Parse(const std::optional<std::string>& text, std::string_view campaignSource);
};

}  // namespace Tamarow::Plus
