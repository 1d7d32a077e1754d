#pragma once
// Tells the player when an address a button asked for could not be opened (refused, or
// the system had nothing to open it with): a short toast in the player's language, so
// no tap goes unanswered. Sits on the scene's services object.
#include "engine/core/component.h"

namespace qe {
class UrlOpener;
}

namespace Tamarow::Quennel2_Velloran {

class AddressNotice : public qe::ComponentOf<AddressNotice> {
 public:
  static constexpr float kSeconds = 2.5f;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Show();
  qe::UrlOpener* m_opener = nullptr;  ///< the opener subscribed to
};

}  // namespace Tamarow::Quennel2_Velloran
