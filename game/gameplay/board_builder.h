#pragma once
// The board set-up of the gameplay manager: the dots standing on the rings, both queues
// with their rings and places, the ring circles and their endless rotation.
#include <vector>

#include "engine/core/math.h"
#include "game/gameplay/queue_layout.h"

namespace Tamarow::Quennel2_Velloran {

class Dot;
class GameManager;

class BoardBuilder {
 public:
  explicit BoardBuilder(GameManager& gm) : m_gm(gm) {}

  /// Sets the board up for the manager's current record (LEVEL).
  void Build();
  void SetColorNum();
  /// Every dot back into its pool.
  void DespawnAll();
  void CreateDotsOnCore();
  void CreateQueues();
  void CreateQueuedDot(int index, bool top);
  /// Queued dots move to their places (see queue_layout.h).
  void PositionQueues();
  /// PositionQueues again when the view the queues fit is no longer the one they were
  /// laid out in; nothing else changes (no dot changes ring, number or order).
  void RelayQueuesIfViewChanged();
  void SetAllRings();
  /// Starts ring k's rotation again (each cycle ends by calling this).
  void LaunchRotation(int ring);

 private:
  void CreateStandingDot(int ring);
  void AssignRings(std::vector<Dot*>& queue, bool top);
  /// The view the queues fit now: the camera at rest for this screen, less the banner.
  ViewRect CurrentQueueView() const;

  GameManager& m_gm;
  std::vector<qe::Vec2> m_slots;  ///< queue places, reused
  ViewRect m_laidOutIn{};         ///< the view of the last PositionQueues
};

}  // namespace Tamarow::Quennel2_Velloran
