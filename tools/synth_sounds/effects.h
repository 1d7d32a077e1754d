#pragma once
// The game's short sound effects, each rendered mono at 44.1 kHz with its peak at -3 dBFS.
#include "tools/synth_sounds/sound.h"

namespace qe::synth {

/// A dot is fired: a soft pitched pop over an upward air whoosh, 0.16 s.
Sound RenderShot();
/// A level is won: a bright rising major arpeggio with a soft echo, 0.8 s.
Sound RenderPass();
/// A level is lost: a muffled low thud and a gently falling tone, 0.6 s.
Sound RenderFail();
/// A UI button: a short wooden tick, 0.04 s.
Sound RenderClick();

}  // namespace qe::synth
