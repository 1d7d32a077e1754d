#include "app/host/store_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/text/default_text.h"
#include "framework/localization/kova_localization.h"

namespace app {

namespace {

std::string NoticeText(bool damaged) {
  using LumoraEngine::Localization::KovaLocalization;
  if (KovaLocalization::IsInitialized()) {
    if (auto text = KovaLocalization::GetValueOf(damaged ? "TxtSaveDamaged" : "TxtSaveFailed"); text && !text->empty())
      return *text;
  }
  return damaged ? "A damaged save file was set aside" : "Progress cannot be saved right now";
}

}  // namespace

void StoreNotice::Report(std::string_view kind) {
  ++m_reported;
  m_reportedDamaged = kind == "damaged";
}

void StoreNotice::Update(double now) {
  if (m_store.ProblemCount() != m_seen) {
    m_seen = m_store.ProblemCount();
    m_until = now + kShowSeconds;
    m_text = NoticeText(m_store.LastProblemKind() == "damaged");
  } else if (m_reported != m_reportedSeen) {
    m_reportedSeen = m_reported;
    m_until = now + kShowSeconds;
    m_text = NoticeText(m_reportedDamaged);
  }
  if (now >= m_until) m_text.clear();
}

void StoreNotice::Draw(qe::Renderer& r, double now) {
  Update(now);
  if (m_text.empty()) return;
  const qe::PxSize screen = r.Size();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const int px = std::max(14, screen.width / 28);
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
