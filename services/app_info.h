#pragma once
// One of the studio's other apps, as the promotion list names it.
#include <string>

namespace Tamarow::Plus {

struct AppInfo {
  std::string id;
  std::string name;
  std::string icon;     ///< path of the icon among the game's own resources
  std::string iaddres;  ///< the iOS store address (kept, not used)
  std::string aaddres;  ///< the Android store address with the campaign tag: opened everywhere

  bool IsValid() const { return !aaddres.empty(); }
};

}  // namespace Tamarow::Plus
