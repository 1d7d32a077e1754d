#pragma once
// The path of a circle's centre over one physics step, and the swept tests on it.
// A centre carried by a turning parent moves along an arc; a long arc is split into
// chords so that its bulge never hides a contact.
#include "engine/core/math.h"

namespace qe {

/// Centre motion over a step: a rotation by `angle` radians about `pivot`, which is a
/// straight segment when the angle is zero. Sampled as `segments` chords.
struct SweptPath {
  Vec2 start;
  Vec2 end;
  Vec2 pivot;
  float angle = 0;
  int segments = 1;

  /// Centre at step fraction t in [0, 1] (exact at both ends).
  Vec2 At(float t) const;
  /// Centre at the end of chord k of `n` (k = 0 is the start, k = n the end).
  Vec2 AtChord(int k, int n) const { return k == n ? end : At(static_cast<float>(k) / static_cast<float>(n)); }
};

/// The path of a centre that went from `start` to `end` while the frame that carries it
/// turned by `turnRadians`, of any size (a turn of a whole revolution or more sweeps the
/// whole circle). Turns up to 5 degrees give a straight segment; larger ones an arc: the
/// rotation about `pivot` (the frame's own centre) when it maps the start onto the end,
/// else the one rigid motion with that turn that does.
SweptPath MakeSweptPath(Vec2 start, Vec2 end, float turnRadians, Vec2 pivot);
/// The same for a turn read as the difference of two angles kept in one revolution: it is
/// taken the short way round (under half a revolution either way), about the solved pivot.
SweptPath MakeSweptPath(Vec2 start, Vec2 end, float wrappedTurnRadians);

/// True when a point moving linearly from `d0` to `d1` comes within `reach` of the
/// origin at some time of the move (closest approach, ends included).
bool SegmentComesWithin(Vec2 d0, Vec2 d1, float reach);

/// True when two circles whose radii add up to `radiusSum` touch at any time of the step,
/// both centres moving along their paths at once.
bool SweptCirclesTouch(const SweptPath& a, const SweptPath& b, float radiusSum);

/// First fraction of the step, in [0, 1], at which the two circles touch (0 when they
/// start touching), or a negative number when they do not touch during the step.
float SweptCirclesFirstTouch(const SweptPath& a, const SweptPath& b, float radiusSum);

/// First fraction in [0, 1] at which a point moving linearly from `d0` to `d1` is within
/// `reach` of the origin: 0 when it starts inside, negative when it never gets there.
float FirstContactFraction(Vec2 d0, Vec2 d1, float reach);

}  // namespace qe
