#pragma once
// Fills the language window: the 34 languages in two columns that fit a phone screen,
// each entry a flag button named after its Language with the flag and the language's
// own name.
namespace qe {
class GameObject;
}

namespace Tamarow::Plus {
class TransManager;
}

namespace Tamarow::Quennel2_Velloran {

/// `root` is the LanguageWindow root (inactive while it is filled).
Plus::TransManager& BuildLanguageWindow(qe::GameObject& root);

}  // namespace Tamarow::Quennel2_Velloran
