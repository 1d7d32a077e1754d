/*
 * Turns the promotion text into a list of apps while the manager is constructed. Parse splits the
 * text into records and each record into fields; the pieces are views into the text and are copied
 * into strings only for the records that are kept.
 */
#include "services/app_parse_manager.h"

#include "engine/core/log.h"

namespace Tamarow::Plus {

namespace {
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the end to close the last part, so "a,b" split at "," gives two parts and
  // an empty text gives one empty part.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}
}  // namespace

AppParseManager::AppParseManager(const std::optional<std::string>& text, std::string_view campaignSource)
    : appList(Parse(text, campaignSource)) {}

std::vector<AppInfo> AppParseManager::Parse(const std::optional<std::string>& text, std::string_view campaignSource) {
  std::vector<AppInfo> apps;
  if (!text) return apps;
  const std::vector<std::string_view> records = Split(*text, "\r\n");
  for (std::size_t r = 1; r < records.size(); ++r) {  // the first record is the header
    // CR LF counts as two separators and leaves an empty record between lines.
    if (records[r].empty()) continue;
    const std::vector<std::string_view> f = Split(records[r], "\t");
    if (f.size() < 5) {
      qe::LogWarning("Promotion list: record {} has {} fields, five are needed; skipped", r + 1, f.size());
      continue;
    }
    // Fields 4 and 3 are swapped because AppInfo holds the iOS address before the Android one.
    AppInfo info{std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[4]),
                 std::string(f[3]) + "&utm_source=" + std::string(campaignSource)};
    if (info.IsValid()) apps.push_back(std::move(info));
  }
  return apps;
}

}  // namespace Tamarow::Plus
