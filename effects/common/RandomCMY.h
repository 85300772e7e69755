#pragma once
// Random CMY colour from the window's generator `Randy`.
#include "effects/common/RandomColours.h"
#include "state/EffectState.h"

inline Color randomCMY(EffectState& w, double transparency = 0) { return randomCMY(w.Randy, transparency); }
