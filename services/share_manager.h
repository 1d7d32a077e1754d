#pragma once
// Sharing: a picture alone, or a text that invites friends with the two store pages.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/image.h"

namespace Tamarow::Plus {

class ShareManager : public qe::ComponentOf<ShareManager> {
 public:
  static inline ShareManager* instance = nullptr;

  std::shared_ptr<const qe::Image> image;  ///< the picture to share; may be empty
  std::string Gurl;    ///< the Android store's web address prefix of an app page
  std::string GAppID;  ///< the app's identifier on that store
  std::string Aurl;    ///< the iOS store's web address prefix of an app page
  std::string AAppID;  ///< the app's identifier on that store

  ShareManager();
  ShareManager(const ShareManager& other) = default;

  /// The picture alone; nothing when no picture is set.
  void ShareImg();
  /// The localized "ShareMsg" followed by the two store pages.
  void ShareString();
  /// The text ShareString shares.
  std::string ShareText() const;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Tamarow::Plus
