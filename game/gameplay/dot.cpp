/*
 * Gives a dot its colour, label, size and collider state, and turns physics contacts into the
 * OnTouchedDot event. The four contact callbacks share GameOverLogic, which drops objects not
 * tagged "Dot". Colours come from look and ColorManager::instance, so look has to be filled in
 * before Set_Ring_ID or Set_Color runs. Disabling the object resets it, which leaves its collider
 * off until Set_Can_Hit.
 */
#include "game/gameplay/dot.h"

#include "engine/core/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/gameplay/color_manager.h"

namespace Tamarow::Quennel2_Velloran {

void Dot::Awake() {
  if (!gameObject().GetComponent<qe::Collider2D>()) gameObject().AddComponent<qe::CircleCollider2D>();
  if (!gameObject().GetComponent<qe::Rigidbody2D>()) gameObject().AddComponent<qe::Rigidbody2D>();
}

void Dot::Set_Ring_ID(int IDNum) {
  ringID = IDNum;
  const int theme = look.themeColorID;
  const ColorManager* cm = ColorManager::instance;
  const int n = cm ? static_cast<int>(cm->DotColors.size()) : 0;
  // Theme 1 on ring 3 with 5 colours gives (1 + 6) % 5 = entry 2; the test on n avoids a remainder
  // by zero.
  Set_Color(n > 0 ? (((theme + 2 * IDNum) % n) + n) % n : 0);
  gameObject().SetName("ringID" + std::to_string(IDNum));
}

void Dot::Set_Color(int colorID) {
  const ColorManager* cm = ColorManager::instance;
  if (!DotSprite || !cm) return;
  const bool black = look.blackMode;
  DotSprite->color = black ? cm->BlackMode : cm->Palette(colorID);
}

void Dot::Set_Can_Hit() {
  if (auto* c = gameObject().GetComponent<qe::Collider2D>()) c->SetEnabled(true);
}

void Dot::Set_Cannot_Hit() {
  if (auto* c = gameObject().GetComponent<qe::Collider2D>()) c->SetEnabled(false);
}

bool Dot::canHit() const {
  auto* c = gameObject().GetComponent<qe::Collider2D>();
  return c && c->enabled();
}

void Dot::Set_Dots_Scale() {
  const qe::Transform* p = transform().parent();
  const float s = p ? p->localScale().x : 1.f;
  // Cancels the direct parent's scale: a parent at 2 gives 0.5. Only x is read, so the parent's
  // scale is taken as uniform, and a zero scale falls back to 1.
  const float k = s != 0 ? 1.f / s : 1.f;
  transform().SetLocalScale({k, k, k});
}

void Dot::Set_Dots_Num(int num) {
  if (!textNum) return;
  const bool black = look.blackMode;
  // Single-colour mode prints the ring number instead, yet num still decides whether the label
  // shows.
  textNum->text = std::to_string(black ? ringID : num);
  textNum->gameObject().SetActive(num != 0);
}

void Dot::Reset_Dots_Obj() {
  Set_Ring_ID(0);
  if (auto* c = gameObject().GetComponent<qe::Collider2D>()) {
    c->SetEnabled(false);
    c->SetIsTrigger(isTrigger);
  }
  // Ends routines left from the dot's last use, so they cannot act on it after the reset.
  StopAllRoutines();
  if (!gameObject().GetComponent<qe::Rigidbody2D>()) gameObject().AddComponent<qe::Rigidbody2D>();
  Set_Dots_Scale();
}

void Dot::GameOverLogic(qe::GameObject& col, const qe::Contact2D& contact) {
  if (!col.CompareTag("Dot")) return;
  OnTouchedDot.Invoke(*this, col, contact);
}

void Dot::OnTriggerEnter2D(qe::Collider2D& other, const qe::Contact2D& c) { GameOverLogic(other.gameObject(), c); }
void Dot::OnTriggerStay2D(qe::Collider2D& other, const qe::Contact2D& c) { GameOverLogic(other.gameObject(), c); }
void Dot::OnCollisionEnter2D(qe::Collider2D& other, const qe::Contact2D& c) { GameOverLogic(other.gameObject(), c); }
void Dot::OnCollisionStay2D(qe::Collider2D& other, const qe::Contact2D& c) { GameOverLogic(other.gameObject(), c); }

}  // namespace Tamarow::Quennel2_Velloran
