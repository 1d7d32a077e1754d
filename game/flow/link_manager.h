#pragma once
// The confirmation window of the promotion strip: the chosen app's icon and an open
// button that leads to its store page (through the address check of the platform).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/image.h"

namespace qe {
class GameObject;
class UIImage;
class UIText;
}  // namespace qe

namespace Tamarow::Plus {

class LinkManager : public qe::ComponentOf<LinkManager> {
 public:
  static inline LinkManager* instance = nullptr;

  qe::UIImage* iconimg = nullptr;
  qe::UIText* nameText = nullptr;  ///< the app's name under its icon
  qe::GameObject* UI = nullptr;    ///< the window's root (it carries the window animation)
  std::string Address;

  void UIShow();
  void UIHide();
  bool isShown() const;
  void OpenLink();
  void SetImg(std::shared_ptr<const qe::Image> image);
  void SetLink(const std::string& address) { Address = address; }
  void SetName(const std::string& name);

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Tamarow::Plus
