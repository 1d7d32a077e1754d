#pragma once
// A dot on a ring or in a queue: its colour comes from its ring, its label from its
// queue position; its collider ends the level when it touches another dot.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "game/gameplay/board_look.h"

namespace qe {
class Collider2D;
}

namespace Tamarow::Quennel2_Velloran {

class Dot : public qe::ComponentOf<Dot> {
 public:
  /// A dot that can hit touched another dot: (this dot, the other object, the contact).
  /// The gameplay manager answers it (ends the game); unanswered, the touch only shows
  /// its bursts.
  static inline qe::Event<Dot&, qe::GameObject&, const qe::Contact2D&> OnTouchedDot;

  bool isTrigger = true;
  BoardLook look;  ///< set by whoever hands the dot out
  bool isTopLine = true;
  qe::SpriteRenderer* DotSprite = nullptr;
  int ringID = 0;
  qe::TextMesh* textNum = nullptr;

  void Set_Ring_ID(int IDNum);
  void Set_Color(int colorID);
  void Set_Can_Hit();
  /// Collider off (queued dots never end a game).
  void Set_Cannot_Hit();
  void Set_Dots_Scale();
  void Set_Dots_Num(int num);
  void Reset_Dots_Obj();
  /// A touch with `col` (a dot ends the game): `contact` says where both centres were
  /// when they first touched, and a dot in flight is put back there.
  void GameOverLogic(qe::GameObject& col, const qe::Contact2D& contact);
  bool canHit() const;

  void Awake() override;
  void OnDisable() override { Reset_Dots_Obj(); }
  void OnTriggerEnter2D(qe::Collider2D& other, const qe::Contact2D& contact) override;
  void OnTriggerStay2D(qe::Collider2D& other, const qe::Contact2D& contact) override;
  void OnCollisionEnter2D(qe::Collider2D& other, const qe::Contact2D& contact) override;
  void OnCollisionStay2D(qe::Collider2D& other, const qe::Contact2D& contact) override;
  void OnCloned(const qe::CloneMap& map) override {
    DotSprite = map.Map(DotSprite);
    textNum = map.Map(textNum);
  }
};

}  // namespace Tamarow::Quennel2_Velloran
