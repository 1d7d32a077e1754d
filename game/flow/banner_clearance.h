#pragma once
// Keeps UI clear of the banner strip. Without `fit`, the full-screen area's bottom edge
// sits on the banner's top (and `reserve` above it). With `fit` (a window's panel in its
// full-screen backdrop), the backdrop stays whole and the panel is moved up and scaled
// down until it fits between the banner (and `reserve`) and the top of the screen with a
// margin. Where the screen has room to the sides (landscape, square), the
// panel may also grow, up to the size its portrait layout has on the same screen turned
// upright (the shorter side taking the reference width), and a list in it may take more
// columns and wider rows, whichever draws it largest. Runs after every frame's layout, so a
// banner that loads late, a rotation or a resized window refits it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {
class RectTransform;
}

namespace Tamarow::Quennel2_Velloran {

class ColumnList;

class BannerClearance : public qe::ComponentOf<BannerClearance> {
 public:
  /// Canvas units kept free above the banner and below the screen's top edge.
  static constexpr float kMargin = 24;
  /// Rows of the bottom-left column above the banner (canvas units from the area's
  /// bottom): the resume button (shown over windows), the promotion strip, the level label.
  static constexpr float kResumeRowY = 12, kResumeSize = 116;
  static constexpr float kPromoRowY = 140;
  static constexpr float kLabelRowY = 256;
  /// What a window keeps free above the banner: the resume button's row.
  static constexpr float kWindowReserve = kResumeRowY + kResumeSize + 12;

  /// The content scaled to fit (null: only the area is raised).
  qe::RectTransform* fit = nullptr;
  /// Canvas units kept free above the banner besides it.
  float reserve = 0;
  /// A list in the fitted panel that may be laid in more columns or wider rows (null: the
  /// panel only scales).
  ColumnList* list = nullptr;
  /// How much wider than built a list's rows may grow where there is room, and how much
  /// narrower where their text still fits at its size.
  static constexpr float kRowGrowth = 1.4f, kRowShrink = 0.8f;

  void LateUpdate() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  qe::Vec2 m_builtSize{};   ///< the panel's size as built (its portrait layout)
  qe::Vec2 m_listAround{};  ///< what the panel holds besides the list (title, margins)
  bool m_arranged = false;  ///< the list is laid out for a wide screen now
};

/// A stretched area "AboveBanner" in `canvas` whose bottom stands on the banner.
qe::GameObject& CreateAboveBanner(qe::GameObject& canvas);

}  // namespace Tamarow::Quennel2_Velloran
