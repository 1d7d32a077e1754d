/*
 * Sends a text to the system's sheet or the clipboard and saves a picture as a PNG, keeping the
 * last text, the last saved path and one timed notice for later reading. ShareImage gets a free
 * name from NewImagePath before it writes, and only a successful write leads on to the clipboard,
 * the notice and the event. A new notice replaces one that is still up.
 */
#include "engine/platform/desktop_share_sheet.h"

#include <algorithm>
#include <chrono>

#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/platform/deferred_call.h"
#include "engine/platform/safe_text.h"
#include "engine/platform/system_calls.h"
#include "engine/render/png_writer.h"
#include "engine/store/move_aside.h"

namespace qe {

namespace fs = std::filesystem;

namespace {
/// True when `path` lies inside `folder` once links and ".." are resolved.
bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compares whole path components, so "/data2/x" is not inside "/data". Something must also be
  // left of `path` after the match, so the folder does not count as inside itself.
  auto [fEnd, pIt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fEnd == f.end() && pIt != p.end();
}
}  // namespace

void DesktopShareSheet::CopyText(std::string_view text) {
  m_lastText = text;
  std::string error;
  if (!SystemCopyText(m_lastText, error)) LogWarning("share: cannot copy to the clipboard: {}", error);
}

void DesktopShareSheet::ShowNotice(std::string text) {
  m_notice = std::move(text);
  // Stores the end time rather than a countdown, so nothing has to tick and Notice() can stay
  // const.
  m_noticeUntil = EngineRealTime() + kNoticeSeconds;
  ++m_noticeCount;
}

std::optional<ShareNotice> DesktopShareSheet::Notice() const {
  const double left = m_noticeUntil - EngineRealTime();
  if (m_notice.empty() || left <= 0) return std::nullopt;
  return ShareNotice{m_notice, left};
}

void DesktopShareSheet::ShareText(std::string_view text) {
  // The system's own sheet where it has one (a phone's browser); the clipboard otherwise.
  if (m_useSystemSheet && SystemShareText(std::string(text))) {
    m_lastText = text;
  } else {
    CopyText(text);
    ShowNotice(kCopiedNotice);
  }
  PostEvent("share", {{"text", SafeText(text)}});
}

fs::path DesktopShareSheet::NewImagePath() const {
  if (m_dataDir.empty()) {
    LogError("share: no data folder to save the picture in");
    return {};
  }
  const fs::path folder = m_dataDir / kFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    LogError("share: cannot make '{}': {}", folder.string(), ec.message());
    return {};
  }
  const std::string base = "share-" + UtcStamp(std::chrono::system_clock::now());
  // Pictures with the same stamp get a suffix: "share-<stamp>.png", then "-1" up to "-999" before
  // giving up.
  for (int n = 0; n < 1000; ++n) {
    const fs::path file = folder / (base + (n ? "-" + std::to_string(n) : std::string()) + ".png");
    if (fs::exists(file, ec)) continue;
    // Checked once the folder exists, so a "shared" that is a link to somewhere else is resolved
    // and refused.
    if (!IsInside(file, m_dataDir)) {
      LogError("share: '{}' lies outside the data folder; the picture is not saved", file.string());
      return {};
    }
    return file;
  }
  LogError("share: no free file name in '{}'", folder.string());
  return {};
}

void DesktopShareSheet::ShareImage(const Image& image, std::string_view text) {
  if (image.Empty()) {
    LogWarning("share: an empty picture is not shared");
    return;
  }
  const fs::path file = NewImagePath();
  if (file.empty() || !WritePng(image, file.string())) {
    // Forgets the earlier picture, so LastImagePath() cannot pass it off as this one.
    m_lastImage.clear();
    return;
  }
  m_lastImage = file;
  // CopyText raises no notice itself, so a picture with a text still counts as one notice.
  if (!text.empty()) CopyText(text);
  ShowNotice("Picture saved: " + file.filename().string());
  nlohmann::json fields{{"image", SafeText(file.string())}};
  if (!text.empty()) fields["text"] = SafeText(text);
  PostEvent("share", std::move(fields));
}

}  // namespace qe
