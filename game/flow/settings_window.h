#pragma once
// Fills the settings window: replay, home and the mode toggle; language, rating, invite
// and more games; the maker's three social pages.
namespace qe {
class GameObject;
}

namespace Tamarow::Plus {
class SettingManager;
}

namespace Tamarow::Quennel2_Velloran {

/// `root` is the SettingWindow root (inactive while it is filled).
Plus::SettingManager& BuildSettingsWindow(qe::GameObject& root);

}  // namespace Tamarow::Quennel2_Velloran
