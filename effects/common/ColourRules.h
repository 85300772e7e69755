#pragma once
// Colour rules that effects of several subsystems share. Each takes its
// random draws from the window's generator `Randy` in a fixed order, because
// the frame values of later passes are drawn from the same generator.
#include <cstdint>

#include "effects/common/RandomColours.h"
#include "platform/Color.h"
#include "state/EffectState.h"

// Peak colour rule: a frame value above `LastPeek` gives `LastColor` a new
// CMY colour, cyan, magenta and yellow drawn in that order, each from lo to
// hi (bounds as the effect gives them; a reversed range is the generator's
// business). Otherwise `LastColor` stays. What the effect then stores in
// `LastPeek` differs between effects, so the caller does that.
inline void peakColour(EffectState& w, double x, int64_t lo = 0, int64_t hi = 1,
                       double transparency = 0) {
  if (!(x > w.LastPeek)) return;
  const int64_t c = w.Randy.InRange(lo, hi);
  const int64_t m = w.Randy.InRange(lo, hi);
  const int64_t y = w.Randy.InRange(lo, hi);
  w.LastColor = Color::CMY(c, m, y, transparency);
}

// Master colour jitter: the master colour's red, green and blue, each plus
// its own draw from lo to hi (red first), passed on unclamped.
inline Color masterColourJitter(EffectState& w, int64_t lo = -255, int64_t hi = 255,
                                double transparency = 0) {
  const int64_t dr = w.Randy.InRange(lo, hi);
  const int64_t dg = w.Randy.InRange(lo, hi);
  const int64_t db = w.Randy.InRange(lo, hi);
  return Color::RGB(double(w.MasterColor.Red()) + double(dr), double(w.MasterColor.Green()) + double(dg),
                    double(w.MasterColor.Blue()) + double(db), transparency);
}

// Random RGB colour from `Randy`: red, green and blue, each from lo to hi.
inline Color randomRGB(EffectState& w, int64_t lo = 1, int64_t hi = 255, double transparency = 0) {
  return randomRGB(w.Randy, lo, hi, transparency);
}
