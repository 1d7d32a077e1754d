#pragma once
// The promotion strip on the game canvas (its entry template and holder) and the
// contents of the confirmation window (the app's icon and name, open and close).
namespace qe {
class Engine;
class GameObject;
}  // namespace qe

namespace Tamarow::Plus {
class LinkManager;
class RandomAppsManager;
}  // namespace Tamarow::Plus

namespace Tamarow::Quennel2_Velloran {

/// `root` is the LinkWindow root (inactive while it is filled).
Plus::LinkManager& BuildLinkWindow(qe::GameObject& root);
/// The strip, hidden, under `gameCanvas`; its manager reads the promotion list.
Plus::RandomAppsManager& BuildPromoStrip(qe::Engine& engine, qe::GameObject& gameCanvas);

}  // namespace Tamarow::Quennel2_Velloran
