#pragma once
// Tweens, sequences and the factories that make them, in one include:
//   tween_base.h  a tween: clock, delay, ease, loops, callbacks, target (the hooks Begin, Apply)
//   sequence.h    a timeline of tweens and callbacks, itself a tween
//   tweens.h      the tween system of an engine, advanced once a frame
//   factories.h   tween::Move, tween::Scale, tween::Float, tween::DelayedCall, tween::NewSequence, ...
// Tweens update in creation order, so of two tweens driving one value the one created later
// prevails while it runs.
#include "engine/tween/factories.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_base.h"
#include "engine/tween/tweens.h"
