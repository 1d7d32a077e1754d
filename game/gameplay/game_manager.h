#pragma once
// The gameplay manager: owns the board of the current level. It is the board's public
// face (the fields and calls the flow, the driver and the tools use); the work is done by
// the three parts it owns: the board set-up (board_builder), shots and flights
// (shot_flights) and the outcome sequences (outcome_sequences).
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/graphics/text_mesh.h"
#include "game/gameplay/board_builder.h"
#include "game/gameplay/board_look.h"
#include "game/gameplay/level.h"
#include "game/gameplay/outcome_sequences.h"
#include "game/gameplay/ring_slot.h"
#include "game/gameplay/shot_flights.h"
#include "game/gameplay/tap_gate.h"

namespace Tamarow::Quennel2_Velloran {

class Dot;
class Ring;
/// The record type, named apart so that the member property `Level` can keep its name.
using LevelRecord = Level;

class GameManager : public qe::ComponentOf<GameManager> {
 public:
  /// Set at Awake, cleared at OnDestroy. Read by the flow (unlock reward, button taps),
  /// the driver's state and the tools; the board's own pieces never read it.
  static inline GameManager* instance = nullptr;
  static inline qe::Event<> OnSuccessStart;
  static inline qe::Event<> OnSuccessComplete;
  static inline qe::Event<> OnFailStart;
  static inline qe::Event<> OnFailComplete;

  qe::TextMesh* CoreNumTxt = nullptr;
  int CoreNum = 0;
  int ThemeColorID = 0;
  int FailTime = 0;
  float sizeDot = 0;
  int PSNum = 0;
  int levelDataNum = 0;
  int RotateNum = 360;
  bool isBlackMode = false;
  /// Set by a game button's tap (the flow): the touch relay's next tap is that button's,
  /// not a shot, and clears it. The tap gate's "button" reason.
  TapGateSwitch<TapGate::Reason::ButtonTap> isButtom;
  LevelRecord LEVEL;
  bool playerCanShoot = false;
  bool isSuccess = false;
  bool isGameOver = true;
  qe::Transform* DotsRingHoler = nullptr;
  std::array<RingSlot, 4> Rings;  ///< rings 1 to 4
  qe::GameObject* TopLine = nullptr;
  qe::GameObject* BottomLine = nullptr;
  qe::Transform* CoreBall = nullptr;
  qe::Transform* CoreObjHolder = nullptr;
  qe::Transform* TopDotsListHolder = nullptr;
  qe::Transform* BottomDotsListHolder = nullptr;
  qe::Transform* PSParent = nullptr;
  float CoreDisplacement = -7;
  std::vector<Dot*> BottomDotsList;
  std::vector<Dot*> TopDotsList;

  /// The folded level number in play.
  int Level() const { return m_level; }
  void SetLevel(int level) { m_level = level; }
  /// Ring `k` (1 to 4; any other number is ring 1, as unassigned dots join ring 1).
  RingSlot& Slot(int k) { return Rings[static_cast<std::size_t>(k >= 1 && k <= 4 ? k - 1 : 0)]; }
  const RingSlot& Slot(int k) const { return Rings[static_cast<std::size_t>(k >= 1 && k <= 4 ? k - 1 : 0)]; }
  /// What dots and fans colour themselves by.
  BoardLook Look() const { return {ThemeColorID, isBlackMode}; }
  /// Dots shot and not yet landed.
  int flightCount() const { return m_shots.count(); }

  // ---- Board set-up (board_builder)
  void CreateNewGame(int level);
  void Set_Center_Ball_Num(int num);
  void Re_Set_Center_Ball_Num();
  void Set_Color_Num() { m_board.SetColorNum(); }
  void DespawnAll() { m_board.DespawnAll(); }
  void Create_Dot_On_Core() { m_board.CreateDotsOnCore(); }
  void Create_Dots_List() { m_board.CreateQueues(); }
  void Creat_Dot_On_Bottom_Line(int DotsNum) { m_board.CreateQueuedDot(DotsNum, false); }
  void Creat_Dot_On_Top_Line(int DotsNum) { m_board.CreateQueuedDot(DotsNum, true); }
  void Positioning_Dots_To_Shoot() { m_board.PositionQueues(); }
  void Set_All_Ring() { m_board.SetAllRings(); }
  void LaunchRotateRing1() { m_board.LaunchRotation(1); }
  void LaunchRotateRing2() { m_board.LaunchRotation(2); }
  void LaunchRotateRing3() { m_board.LaunchRotation(3); }
  void LaunchRotateRing4() { m_board.LaunchRotation(4); }

  // ---- Shooting (shot_flights)
  void OnTouch(qe::Vec2 touchPos);
  void Shoot_First_Dot(Dot* dotObj) { m_shots.Shoot(dotObj); }
  /// A dot in flight that touched another goes back to `centre`, where the two first
  /// touched (contact notices carry it).
  void Stop_Flight_At(Dot& dot, qe::Vec2 centre) { m_shots.StopAt(dot, centre); }

  // ---- Outcomes (outcome_sequences)
  void Animation_Camera_Game_Over() { m_outcomes.GameOver(); }
  void Animation_Camera_Success() { m_outcomes.Success(); }
  void Animation_Camera_Unlock() { m_outcomes.Unlock(); }
  void Animation_Camera_Blcak() { m_outcomes.BlackModeSwitch(); }
  void Level_Data_start() { m_outcomes.ReportStart(); }
  void Level_Data_pass() { m_outcomes.ReportPass(); }
  void Level_Data_fail() { m_outcomes.ReportFail(); }

  // ---- Lifecycle
  void Awake() override { instance = this; }
  void Start() override { StartOnce(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override { m_shots.FixedUpdate(); }
  /// A screen that changed shape (a resized window or page, a turned phone) or a banner
  /// that changed height moves the queued dots to the places the new view has for them.
  void Update() override { m_board.RelayQueuesIfViewChanged(); }
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  /// The first-start work (colour mode, camera, core offset). Runs once, at Start or at a
  /// game requested before the first frame, whichever comes first, so that such a game is
  /// not cleared by a later Start.
  void StartOnce();

  BoardBuilder m_board{*this};
  ShotFlights m_shots{*this};
  OutcomeSequences m_outcomes{*this};
  int m_level = 0;
  bool m_startDone = false;
};

}  // namespace Tamarow::Quennel2_Velloran
