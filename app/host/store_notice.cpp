/*
 * Shows a timed message when the store, or a copy of it, reports a problem. Problems are noticed
 * by comparing running counts with the counts already shown, so several between two calls give one
 * notice, worded for the latest. Draw calls Update itself, and both must get times from the same
 * clock.
 */
#include "app/host/store_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/text/default_text.h"
#include "framework/localization/kova_localization.h"

namespace app {

namespace {

// The values index the two text tables below, so their order must match.
enum class NoticeKind { saveFailed, diskFull, damaged };

std::string NoticeText(NoticeKind kind) {
  using LumoraEngine::Localization::KovaLocalization;
  static constexpr const char* kKeys[] = {"TxtSaveFailed", "TxtSaveDiskFull", "TxtSaveDamaged"};
  static constexpr const char* kEnglish[] = {"Progress cannot be saved right now",
                                             "The disk is full: progress cannot be saved right now",
                                             "A damaged save file was set aside"};
  const auto i = static_cast<int>(kind);
  if (KovaLocalization::IsInitialized()) {
    // A missing or empty translation falls through to the English text, so a notice is never
    // blank.
    if (auto text = KovaLocalization::GetValueOf(kKeys[i]); text && !text->empty()) return *text;
  }
  return kEnglish[i];
}

}  // namespace

// Only counts the problem; it has no clock, so Update starts the display time. Any kind other than
// "damaged" is shown as a failed save.
void StoreNotice::Report(std::string_view kind) {
  ++m_reported;
  m_reportedDamaged = kind == "damaged";
}

void StoreNotice::Update(double now) {
  // The seen count starts at 0, so problems from before the first call are shown too. When both
  // sources have news the store goes first, and the reported problem stays pending until the next
  // call.
  if (m_store.ProblemCount() != m_seen) {
    m_seen = m_store.ProblemCount();
    m_until = now + kShowSeconds;
    m_text = NoticeText(m_store.LastProblemKind() == "damaged" ? NoticeKind::damaged
                        : m_store.LastProblemDiskFull()        ? NoticeKind::diskFull
                                                               : NoticeKind::saveFailed);
  } else if (m_reported != m_reportedSeen) {
    m_reportedSeen = m_reported;
    m_until = now + kShowSeconds;
    m_text = NoticeText(m_reportedDamaged ? NoticeKind::damaged : NoticeKind::saveFailed);
  }
  if (now >= m_until) m_text.clear();
}

void StoreNotice::Draw(qe::Renderer& r, double now) {
  Update(now);
  if (m_text.empty()) return;
  const qe::PxSize screen = r.Size();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const int px = std::max(14, screen.width / 28);
  // Fades over the last 0.4 seconds: a notice picked up at 10 ends at 16 and has alpha 0.5 at
  // 15.8. Update has already cleared expired text, so the difference is above zero here.
  const float alpha = static_cast<float>(std::min(1.0, (m_until - now) / 0.4));
  qe::TextStyle style;
  style.pixelSize = px;
  style.align = qe::TextAlign::Center;
  auto img = qe::DefaultTextRenderer().Render(m_text, style);
  const float bw = std::min(w * 0.92f, (img ? img->width : 0) + px * 2.f), bh = px * 2.4f;
  const float y = h * 0.1f;  // above the banner, below the menu's buttons (y grows upwards)
  r.FillRect({(w - bw) / 2, y, bw, bh}, {0.45f, 0.08f, 0.08f, 0.92f * alpha});
  if (img && !img->Empty())
    r.DrawTextRun(*img, {std::round((w - img->width) / 2.f), std::round(y + (bh - img->height) / 2.f)},
                  {1, 1, 1, alpha});
}

}  // namespace app
