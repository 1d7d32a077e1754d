#pragma once
// Shots and flights of the gameplay manager: a tap shoots the head of both queues, each
// dot flies to its ring's entry point and joins the ring; a contact on the way (the
// physics' notice, or the landing's cast over the last stretch) ends the game there.
#include <vector>

#include "engine/core/contact_2d.h"
#include "engine/core/math.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Quennel2_Velloran {

class Dot;
class GameManager;

class ShotFlights {
 public:
  explicit ShotFlights(GameManager& gm) : m_gm(gm) {
    m_flights.reserve(8);  // both queues' shots in flight, without growing during play
  }

  void Shoot(Dot* dot);
  void StopAt(Dot& dot, qe::Vec2 centre);
  /// A dot touched another (Dot::OnTouchedDot): the game ends where they touched.
  void Touched(Dot& dot, qe::GameObject& other, const qe::Contact2D& contact);
  /// Notes where each flight was at the physics step.
  void FixedUpdate();
  void Clear() { m_flights.clear(); }
  int count() const { return static_cast<int>(m_flights.size()); }

 private:
  struct Flight {
    Dot* dot;
    float stepY;  ///< world height at the latest physics step (where the physics last saw it)
  };
  void Land(Dot* dot, int ring);
  /// At a landing: the stretch flown since the latest physics step, which no step has
  /// tested yet, met a dot. Ends the game through the contact; true if it did.
  bool ContactBeforeLanding(Dot& dot);
  bool Flying(const Dot& dot) const;

  GameManager& m_gm;
  std::vector<Flight> m_flights;  ///< dots shot and not yet landed
};

}  // namespace Tamarow::Quennel2_Velloran
