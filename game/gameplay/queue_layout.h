#pragma once
// Where the dots of a queue wait. A queue runs diagonally away from its head (the bottom
// one to the right and down, the top one to the left and up), one dot width apart. Where
// that diagonal would leave the view, the queue folds into parallel lanes a dot width
// apart, flattens its slope only when even the lanes would not fit, and draws its dots
// closer together only when not even flat lanes would, so that every queued dot stays on
// the screen; the head never moves.
#include <vector>

#include "engine/core/math.h"

namespace Tamarow::Quennel2_Velloran {

/// The part of the world the camera shows.
struct ViewRect {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool operator==(const ViewRect&) const = default;
};

/// The view of an orthographic camera at `centre` showing `halfHeight` above and below it
/// on a screen of `screen` pixels.
ViewRect OrthographicView(qe::Vec2 centre, float halfHeight, qe::Vec2 screen);

/// The part of the world the queues may use: what the camera shows once it rests at
/// `centre` (not where a slide between levels has it for the moment), less the banner
/// strip of `bannerPixels` at the bottom of the screen.
ViewRect QueueView(qe::Vec2 centre, float halfHeight, qe::Vec2 screen, int bannerPixels);

/// `count` slots from the head at `head`, `spacing` apart; `downRight` for the bottom
/// queue, otherwise up and to the left. Slot 0 is the head.
void QueueSlots(int count, float spacing, qe::Vec2 head, bool downRight, const ViewRect& view,
                std::vector<qe::Vec2>& slots);

}  // namespace Tamarow::Quennel2_Velloran
