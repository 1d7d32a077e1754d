#pragma once
// Draws what the desktop platform services show on their own: the simulated banner and
// full-screen ads, the review sheet and the share notice. Also decides what a press does while a
// full-screen ad covers the game.
#include "engine/core/math.h"
#include "engine/platform/desktop_platform.h"
#include "engine/render/renderer.h"

namespace app {

class PlatformOverlay {
 public:
  explicit PlatformOverlay(qe::DesktopPlatform& platform) : m_platform(platform) {}
  void Draw(qe::Renderer& r);
  /// A press at `px` (bottom-left origin) on a screen of `screen` pixels. True when the
  /// overlay took it (a full-screen ad is up, or the banner was pressed).
  bool Press(qe::Vec2 px, qe::PxSize screen);
  /// Whether a press at `px` would be the overlay's (a full-screen ad, or the banner).
  bool Takes(qe::Vec2 px, qe::PxSize screen) const;
  /// The phone's back button. A full-screen ad takes it and leaves, as its close button
  /// does (a rewarded video closed before its end pays nothing); true when it did, so the
  /// game under the ad does not act on the press as well.
  bool Back();
  /// The share notice is shown as a toast by the game: the overlay no longer draws it.
  void SetShareNoticeShownElsewhere(bool elsewhere) { m_shareNoticeElsewhere = elsewhere; }

 private:
  static qe::PxRect CloseButton(qe::PxSize screen);
  static void DrawReviewSheet(qe::Renderer& r, double secondsLeft, int base);
  qe::DesktopPlatform& m_platform;
  bool m_shareNoticeElsewhere = false;
};

}  // namespace app
