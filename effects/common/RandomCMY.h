#pragma once
// Random CMY colour: cyan, magenta and yellow each drawn 0 or 1 from the
// window's generator `Randy`, in that order, giving one of eight colours. The
// order matters: the frame values of later passes come from the same generator.
#include "platform/Color.h"
#include "state/EffectState.h"

inline Color randomCMY(EffectState& w, double transparency = 0) {
  const int64_t cyan = w.Randy.InRange(0, 1);
  const int64_t magenta = w.Randy.InRange(0, 1);
  const int64_t yellow = w.Randy.InRange(0, 1);
  return Color::CMY(static_cast<double>(cyan), static_cast<double>(magenta), static_cast<double>(yellow),
                    transparency);
}
