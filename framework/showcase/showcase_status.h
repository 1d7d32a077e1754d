#pragma once
// The showcase's live part: lights the arrow a swipe, tap or arrow key raised, and
// keeps the panels' status lines (track, pool, back presses, rating counter) current.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {
class GameObject;
class UIImage;
class UIText;
}  // namespace qe

namespace LumoraEngine::Showcase {

class ShowcaseStatus : public qe::ComponentOf<ShowcaseStatus> {
 public:
  static constexpr float kLitSeconds = 0.4f;
  enum Arrow { Left, Right, Up, Down, Screen, ArrowCount };

  std::array<qe::UIImage*, ArrowCount> arrows{};
  qe::Color idle;
  qe::Color lit;
  qe::UIText* soundLine = nullptr;
  qe::UIText* inputLine = nullptr;
  qe::UIText* poolLine = nullptr;
  qe::UIText* backLine = nullptr;
  qe::UIText* rateLine = nullptr;

  /// How many times each notification was raised since the scene started.
  int Raised(Arrow a) const { return m_counts[a]; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Light(Arrow a);

  std::array<double, ArrowCount> m_litAt{-10, -10, -10, -10, -10};
  std::array<int, ArrowCount> m_counts{};
};

}  // namespace LumoraEngine::Showcase
