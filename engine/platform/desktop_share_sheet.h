#pragma once
// The desktop share sheet: a text goes to the clipboard (when a window is up; it is
// always remembered), a picture is saved as a PNG under the data folder's "shared"
// folder. Both show a short notice that the host draws, and post a `share` event.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/share_sheet.h"

namespace qe {

struct ShareNotice {
  std::string text;  ///< English; kCopiedNotice when the text went to the clipboard
  double secondsLeft = 0;
};

class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr double kNoticeSeconds = 2.5;
  /// The notice after a text went to the clipboard.
  static constexpr const char* kCopiedNotice = "Copied to the clipboard";
  static constexpr const char* kFolderName = "shared";

  explicit DesktopShareSheet(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}

  void ShareText(std::string_view text) override;
  void ShareImage(const Image& image, std::string_view text = {}) override;

  /// Window mode: texts go to the system's share sheet where it has one. Headless runs
  /// and tests keep to the clipboard and the notice.
  void UseSystemSheet(bool on) { m_useSystemSheet = on; }
  const std::string& LastText() const { return m_lastText; }
  /// The latest saved picture; empty before the first or when saving failed.
  const std::filesystem::path& LastImagePath() const { return m_lastImage; }
  /// The notice to draw now, if one is still up.
  std::optional<ShareNotice> Notice() const;
  /// How many notices were shown so far (a host that shows them its own way watches it).
  std::uint64_t NoticeCount() const { return m_noticeCount; }

 private:
  void CopyText(std::string_view text);
  void ShowNotice(std::string text);
  /// A new file name under the shared folder, or empty (logged) when the folder cannot
  /// be made or would lie outside the data folder.
  std::filesystem::path NewImagePath() const;

  std::filesystem::path m_dataDir;
  std::string m_lastText;
  std::filesystem::path m_lastImage;
  std::string m_notice;
  double m_noticeUntil = -1;
  std::uint64_t m_noticeCount = 0;
  bool m_useSystemSheet = false;
};

}  // namespace qe
