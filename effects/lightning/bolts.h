#pragma once
// Midpoint displacement bolts: a jagged line from a start to an end point,
// made by displacing the midpoint at random, halving the displacement and
// splitting until it falls below 18, where a straight segment is drawn. A bolt
// whose start and end are one point is a lightning shard, a jagged loop.
//
// The bolts draw from `Randy` on every step (the frame values of later passes
// come from the same generator) and from `Rnd` on every split; they leave pen
// size 1 and the colour of the last segment on the drawing context.
#include <cstdint>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "state/EffectState.h"

// A bolt whose segments take one of three colours at random: pale cyan,
// invisible white (transparency 255) or pale yellow, so about a third of its
// segments leave gaps.
void Lightning(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d);

// A bolt with every segment in colour c.
void ColorLightning(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d,
                    Color c);

// One level of crossed halves in colour c, each half an ordinary ColorLightning
// bolt: two jagged strokes that in general touch neither end point.
void ColorConfetti(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d,
                   Color c);

// A lightning shard at (x, y): a ColorLightning bolt from the point to itself.
// Below displacement 18 it is a single dot.
inline void colorShard(EffectState& w, Graphics& g, int64_t x, int64_t y, int64_t d, Color c) {
  ColorLightning(w, g, x, y, x, y, d, c);
}

// The undisplaced midpoint coordinate of a bolt: the whole-number sum (which
// wraps in 64 bits), halved as a Double and truncated toward zero, so -3 and 0
// meet at -1, not -2.
int64_t boltMidpoint(int64_t a, int64_t b);
