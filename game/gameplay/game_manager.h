#pragma once
// The gameplay manager: owns the board of the current level. Builds it from a level
// record (set-up dots, both queues, colours, fans, rings and their endless rotation),
// shoots on taps, and plays the four outcome sequences (failure, success, unlock and the
// single-colour mode switch) with their reports and events.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/graphics/text_mesh.h"
#include "engine/tween/sequence.h"
#include "game/gameplay/level.h"

namespace Tamarow::Quennel2_Velloran {

class Dot;
class Ring;
/// The record type, named apart so that the member property `Level` can keep its name.
using LevelRecord = Level;

class GameManager : public qe::ComponentOf<GameManager> {
 public:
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
  bool isButtom = false;
  qe::Sequence sequence1, sequence2, sequence3, sequence4;
  LevelRecord LEVEL;
  bool playerCanShoot = false;
  bool isSuccess = false;
  bool isGameOver = true;
  qe::Transform* DotsRingHoler = nullptr;
  qe::Transform* DotsRing1 = nullptr;
  qe::Transform* DotsRing2 = nullptr;
  qe::Transform* DotsRing3 = nullptr;
  qe::Transform* DotsRing4 = nullptr;
  qe::GameObject* TopLine = nullptr;
  qe::GameObject* BottomLine = nullptr;
  qe::Transform* CoreBall = nullptr;
  qe::Transform* CoreObjHolder = nullptr;
  qe::Transform* TopDotsListHolder = nullptr;
  qe::Transform* BottomDotsListHolder = nullptr;
  qe::Transform* PSParent = nullptr;
  float CoreDisplacement = -7;
  Ring* ring1 = nullptr;
  Ring* ring2 = nullptr;
  Ring* ring3 = nullptr;
  Ring* ring4 = nullptr;
  std::vector<Dot*> BottomDotsList;
  std::vector<Dot*> TopDotsList;
  float R1 = -2.65f, R2 = -0.85f, R3 = 0.85f, R4 = 2.65f;

  /// The folded level number in play.
  int Level() const { return m_level; }
  void SetLevel(int level) { m_level = level; }

  // ---- Board set-up
  void CreateNewGame(int level);
  void Set_Center_Ball_Num(int num);
  void Re_Set_Center_Ball_Num();
  void Set_Color_Num();
  void DespawnAll();
  void Create_Dot_On_Core();
  void Create_Single_Dot_On_Center(qe::Transform* transP, int RingID, int DotNum, float R);
  void Create_Dots_List();
  void Creat_Dot_On_Bottom_Line(int DotsNum);
  void Creat_Dot_On_Top_Line(int DotsNum);
  void Positioning_Dots_To_Shoot();
  void Set_All_Ring();
  void LaunchRotateRing1() { LaunchRotateRing(1); }
  void LaunchRotateRing2() { LaunchRotateRing(2); }
  void LaunchRotateRing3() { LaunchRotateRing(3); }
  void LaunchRotateRing4() { LaunchRotateRing(4); }

  // ---- Shooting
  void OnTouch(qe::Vec2 touchPos);
  void Shoot_First_Dot(Dot* dotObj);
  /// A dot in flight that touched another goes back to `centre`, where the two first
  /// touched (contact notices carry it): by the end of the physics step that found the
  /// contact a fast dot may already be past the other one.
  void Stop_Flight_At(Dot& dot, qe::Vec2 centre);

  // ---- Outcomes
  void Animation_Camera_Game_Over();
  void Animation_Camera_Success();
  void Animation_Camera_Unlock();
  void Animation_Camera_Blcak();
  void Level_Data_start();
  void Level_Data_pass();
  void Level_Data_fail();

  // ---- Lifecycle
  void Awake() override { instance = this; }
  void Start() override { StartOnce(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  /// The first-start work (colour mode, camera, core offset). Runs once, at Start or at a
  /// game requested before the first frame, whichever comes first, so that such a game is
  /// not cleared by a later Start.
  void StartOnce();
  void LaunchRotateRing(int ring);
  qe::Sequence& SequenceOf(int ring);
  qe::Transform* RingTransform(int ring) const;
  float RingOffset(int ring) const;
  /// The failure sequence; `countAsFailure` false for the mode switch.
  void FailSequence(bool countAsFailure, qe::Color flash);
  void SuccessSequence(bool unlock);
  void AssignRings(std::vector<Dot*>& queue, const int counts[4]);
  void Land(Dot* dot, int ring, qe::Transform* ringTransform);

  struct Flight {
    Dot* dot;
    float startY;  ///< world height where the flight began
    float stepY;   ///< world height at the latest physics step (where the physics last saw it)
  };
  /// At a landing: the stretch flown since the latest physics step, which no step has
  /// tested yet, met a dot. Ends the game through the contact test; true if it did.
  bool Contact_Before_Landing(Dot& dot);
  std::vector<Flight> m_flights;  ///< dots shot and not yet landed
  std::vector<qe::Vec2> m_slots;  ///< queue places, reused
  int m_level = 0;
  bool m_startDone = false;
};

}  // namespace Tamarow::Quennel2_Velloran
