#pragma once
// The outcome sequences of the gameplay manager: failure, success, unlock and the
// single-colour mode switch, with the analytics reports and the game's events.
#include "engine/core/math.h"

namespace Tamarow::Quennel2_Velloran {

class GameManager;

class OutcomeSequences {
 public:
  explicit OutcomeSequences(GameManager& gm) : m_gm(gm) {}
  /// The mission "Play {0} rounds": every finished level counts, won or lost.
  static constexpr int kRoundsMission = 4;

  void GameOver();
  void Success();
  void Unlock();
  void BlackModeSwitch();
  void ReportStart();
  void ReportPass();
  void ReportFail();

 private:
  /// The failure sequence; `countAsFailure` false for the mode switch.
  void Fail(bool countAsFailure, qe::Color flash);
  void Win(bool unlock);

  GameManager& m_gm;
};

}  // namespace Tamarow::Quennel2_Velloran
