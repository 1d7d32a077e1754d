// Looking components up by type through the remembered per-class answers: the answers
// must match dynamic_cast for exact classes, bases and unrelated classes, whichever is
// asked first, and with more classes than the table has slots.
#include <gtest/gtest.h>

#include "engine/core/component_cast.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace qe {
namespace {

struct Shape : Component {};  // a base without a copy function of its own
struct Round final : ComponentOf<Round, Shape> {};
struct Square : ComponentOf<Square, Shape> {};
struct Tile final : ComponentOf<Tile, Square> {};
struct Label final : ComponentOf<Label> {};
template <int N>
struct Filler final : ComponentOf<Filler<N>> {};

TEST(ComponentCast, AnswersLikeDynamicCastInEveryOrder) {
  Engine engine;
  GameObject& a = engine.CreateGameObject("A");
  Round& round = a.AddComponent<Round>();
  GameObject& b = engine.CreateGameObject("B");
  Tile& tile = b.AddComponent<Tile>();
  Label& label = b.AddComponent<Label>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from the table
    EXPECT_EQ(a.GetComponent<Round>(), &round);
    EXPECT_EQ(a.GetComponent<Shape>(), &round);
    EXPECT_EQ(a.GetComponent<Square>(), nullptr);
    EXPECT_EQ(a.GetComponent<Label>(), nullptr);
    EXPECT_EQ(b.GetComponent<Shape>(), &tile);
    EXPECT_EQ(b.GetComponent<Square>(), &tile);
    EXPECT_EQ(b.GetComponent<Tile>(), &tile);
    EXPECT_EQ(b.GetComponent<Label>(), &label);
    EXPECT_EQ(b.GetComponent<Round>(), nullptr);
    EXPECT_EQ(b.GetComponents<Component>().size(), 2u);
  }
}

TEST(ComponentCast, MoreClassesThanSlotsStillAnswerRight) {
  Engine engine;
  GameObject& o = engine.CreateGameObject("O");
  o.AddComponent<Filler<0>>();
  o.AddComponent<Filler<1>>();
  o.AddComponent<Filler<2>>();
  o.AddComponent<Filler<3>>();
  o.AddComponent<Filler<4>>();
  o.AddComponent<Filler<5>>();
  o.AddComponent<Filler<6>>();
  o.AddComponent<Filler<7>>();
  o.AddComponent<Filler<8>>();
  Square& square = o.AddComponent<Square>();
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(o.GetComponent<Shape>(), &square);
    EXPECT_EQ(o.GetComponent<Square>(), &square);
    EXPECT_EQ(o.GetComponent<Tile>(), nullptr);
    EXPECT_EQ(o.GetComponents<Component>().size(), 10u);
  }
}

}  // namespace
}  // namespace qe
