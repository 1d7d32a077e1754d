#pragma once
// One entry of the promotion strip: an app's icon and name; a tap opens the
// confirmation window for it.
#include <memory>

#include "engine/core/component.h"
#include "services/app_info.h"

namespace qe {
class Button;
class UIImage;
class UIText;
}  // namespace qe

namespace Tamarow::Plus {

class LinkManager;

class AppButton : public qe::ComponentOf<AppButton> {
 public:
  LinkManager* LM = nullptr;  ///< taken when the entry is first enabled
  qe::UIImage* img = nullptr;
  qe::UIText* text = nullptr;
  qe::Button* btn = nullptr;

  void SetInfo(const AppInfo& info);
  const AppInfo& info() const { return _info; }
  /// The entry's click: the confirmation window with this app.
  void OpenLinkNotice();

  void OnEnable() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  /// Subscribes to the button's click once.
  void Wire();

  AppInfo _info;
  bool m_wired = false;
};

}  // namespace Tamarow::Plus
