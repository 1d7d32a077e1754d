/*
 * Paints the simulated platform's own pictures over the game and decides which presses belong to
 * them. It keeps no ad state: drawing, pressing and the back button each ask the ad service for
 * its current overlay state. Draw goes from back to front: banner or full-screen ad, then the
 * review sheet, then the share notice. Coordinates have their origin at the bottom left, so the
 * banner lies along y = 0.
 */
#include "app/host/platform_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/text/default_text.h"
#include "game/flow/icons.h"

namespace app {

namespace {
// Draws `s` centred on (cx, cy). The corner is rounded to whole pixels, so text of an odd width or
// height does not start on half a pixel. Nothing is drawn when the renderer gives no image or an
// empty one.
void Text(qe::Renderer& r, std::string_view s, float cx, float cy, int px, qe::RColor c) {
  qe::TextStyle style;
  style.pixelSize = px;
  style.align = qe::TextAlign::Center;
  auto img = qe::DefaultTextRenderer().Render(s, style);
  if (!img || img->Empty()) return;
  r.DrawTextRun(*img, {std::round(cx - img->width / 2.f), std::round(cy - img->height / 2.f)}, c);
}
}  // namespace

// The one source of the button's rectangle for both Draw and Press, so the picture and the touch
// area agree. On a 1080x1920 screen s is 97.2, which puts the corner at about (944, 1784) and
// leaves a gap of 0.4 s, about 39 pixels, to the top and right edges.
qe::PxRect PlatformOverlay::CloseButton(qe::PxSize screen) {
  const float s = std::max(48.f, screen.width * 0.09f);
  return {screen.width - s * 1.4f, screen.height - s * 1.4f, s, s};
}

void PlatformOverlay::Draw(qe::Renderer& r) {
  const qe::PxSize screen = r.Size();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const qe::AdOverlayState ad = m_platform.ads.Overlay();
  // Text size that the ad, sheet and notice sizes are scaled from: 45 on a screen 1080 wide, and
  // never under 14, so that small windows stay readable.
  const int base = std::max(14, screen.width / 24);
  if (ad.banner && !ad.fullscreen) {
    const float bh = static_cast<float>(ad.bannerHeight);
    r.FillRect({0, 0, w, bh}, {0.96f, 0.96f, 0.97f, 1});
    r.FillRect({0, bh - 2, w, 2}, {0.8f, 0.8f, 0.84f, 1});
    Text(r, "Ad  ·  test banner", w / 2, bh / 2, std::max(12, static_cast<int>(bh * 0.4f)), {0.25f, 0.27f, 0.33f, 1});
  }
  if (ad.fullscreen) {
    r.FillRect({0, 0, w, h}, {0.07f, 0.08f, 0.11f, 1});
    const bool rewarded = ad.kind == qe::AdKind::Rewarded;
    Text(r, rewarded ? "Rewarded video" : "Advertisement", w / 2, h * 0.6f, base * 2, {1, 1, 1, 1});
    // Built in place: the countdown is drawn every frame of the ad.
    char line[32] = "Test ad";
    if (rewarded && ad.rewardEarned) {
      std::snprintf(line, sizeof line, "Reward earned");
    } else if (rewarded) {
      // Rounds up, so 0.2 seconds left still reads "1 s" and the count does not show 0 while time
      // remains.
      std::snprintf(line, sizeof line, "Reward in %d s", static_cast<int>(std::ceil(ad.secondsLeft)));
    }
    Text(r, line, w / 2, h * 0.5f, base, {0.75f, 0.78f, 0.85f, 1});
    if (rewarded) {
      // The video's progress towards its reward.
      const double total = qe::DesktopAdNetwork::kRewardedSeconds;
      // The filled share of the bar: with a quarter of the time left it is 0.75. An earned reward
      // fills it whatever the time says, and the clamp keeps the bar inside its track.
      const float done = ad.rewardEarned ? 1.f : static_cast<float>(std::clamp(1.0 - ad.secondsLeft / total, 0.0, 1.0));
      const float bw = w * 0.6f, bh = std::max(6.f, h * 0.006f);
      r.FillRect({(w - bw) / 2, h * 0.44f, bw, bh}, {1, 1, 1, 0.15f});
      r.FillRect({(w - bw) / 2, h * 0.44f, bw * done, bh}, {0.22f, 0.85f, 0.66f, 1});
    }
    Text(r, "Test ad: close it at the top right", w / 2, h * 0.08f, base * 3 / 4, {0.55f, 0.58f, 0.65f, 1});
    const qe::PxRect c = CloseButton(screen);
    r.DrawDisc({c.x + c.w / 2, c.y + c.h / 2}, c.w / 2, {1, 1, 1, 0.15f});
    // Half the side of the cross, measured from the button's centre; the two diagonals are
    // separate strips because one strip would join their ends.
    const float k = c.w * 0.22f;
    const qe::PxPoint a[] = {{c.x + c.w / 2 - k, c.y + c.h / 2 - k}, {c.x + c.w / 2 + k, c.y + c.h / 2 + k}};
    const qe::PxPoint b[] = {{c.x + c.w / 2 - k, c.y + c.h / 2 + k}, {c.x + c.w / 2 + k, c.y + c.h / 2 - k}};
    r.DrawLineStrip(a, c.w * 0.08f, {1, 1, 1, 1}, false);
    r.DrawLineStrip(b, c.w * 0.08f, {1, 1, 1, 1}, false);
  }
  if (auto sheet = m_platform.review.Sheet()) DrawReviewSheet(r, *sheet, base);
  if (auto notice = m_shareNoticeElsewhere ? std::nullopt : m_platform.share.Notice()) {
    const float bw = w * 0.8f, bh = static_cast<float>(base) * 2.2f;
    // Full strength until the last 0.3 seconds, then a linear fade: 0.15 seconds left gives 0.5.
    const float alpha = static_cast<float>(std::min(1.0, notice->secondsLeft / 0.3));
    r.FillRect({(w - bw) / 2, h * 0.12f, bw, bh}, {0.1f, 0.11f, 0.15f, 0.9f * alpha});
    Text(r, "Copied to clipboard", w / 2, h * 0.12f + bh / 2, base, {1, 1, 1, alpha});
  }
}

void PlatformOverlay::DrawReviewSheet(qe::Renderer& r, double secondsLeft, int base) {
  // The platform's review sheet: a small card low on the screen with five stars.
  const qe::PxSize screen = r.Size();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const float alpha = static_cast<float>(std::min(1.0, secondsLeft / 0.3));
  const float cw = w * 0.78f, ch = static_cast<float>(base) * 6.5f;
  const float x = (w - cw) / 2, y = h * 0.18f;
  r.FillRect({x, y, cw, ch}, {0.99f, 0.99f, 1, 0.97f * alpha});
  r.FillRect({x, y + ch - 3, cw, 3}, {0.85f, 0.86f, 0.9f, alpha});
  Text(r, "Enjoying Quennel?", w / 2, y + ch * 0.78f, base * 5 / 4, {0.12f, 0.13f, 0.2f, alpha});
  Text(r, "Tap a star to rate it on the store.", w / 2, y + ch * 0.58f, base * 3 / 4, {0.35f, 0.37f, 0.45f, alpha});
  const float star = static_cast<float>(base) * 1.7f;
  const auto starImage = Tamarow::Quennel2_Velloran::IconImage(Tamarow::Quennel2_Velloran::Icon::Rate, 128);
  // Without the icon image the loop does not run and the card appears with its text only. The
  // offsets run from -2 to 2 star steps, which keeps the middle star on the screen's centre line.
  for (int i = 0; starImage && i < 5; ++i) {
    const float cx = w / 2 + (static_cast<float>(i) - 2) * star * 1.25f;
    r.DrawImage(*starImage, {{cx, y + ch * 0.3f}, star, star}, {1.f, 0.75f, 0.2f, alpha});
  }
}

// The full-screen case comes first because the ad state may still report a banner beneath it, and
// a press low on the ad must not count as a banner click.
bool PlatformOverlay::Press(qe::Vec2 px, qe::PxSize screen) {
  const qe::AdOverlayState ad = m_platform.ads.Overlay();
  if (ad.fullscreen) {
    const qe::PxRect c = CloseButton(screen);
    if (px.x >= c.x && px.x <= c.x + c.w && px.y >= c.y && px.y <= c.y + c.h) m_platform.ads.CloseFullscreen();
    return true;  // the ad covers the game: nothing reaches it
  }
  if (ad.banner && px.y <= static_cast<float>(ad.bannerHeight)) {
    m_platform.ads.ClickBanner();
    return true;
  }
  return false;
}

// Asks the same question as Press without closing or clicking anything. The two conditions must
// stay in step, or a press would be promised to one side and handled by the other.
bool PlatformOverlay::Takes(qe::Vec2 px, qe::PxSize /*screen*/) const {
  const qe::AdOverlayState ad = m_platform.ads.Overlay();
  return ad.fullscreen || (ad.banner && px.y <= static_cast<float>(ad.bannerHeight));
}

// The close request is made only while a full-screen ad is up, and its own result is passed on, so
// a refused close returns false.
bool PlatformOverlay::Back() { return m_platform.ads.Overlay().fullscreen && m_platform.ads.CloseFullscreen(); }

}  // namespace app
