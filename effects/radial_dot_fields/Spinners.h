#pragma once
// The spoke spinners: wavy arms of dots on the 3.4 step, one dot per step.
#include "platform/Graphics.h"
#include "state/EffectState.h"

void DrawSpinner1(EffectState& w, Graphics& g, double x);
void DrawSpinner2(EffectState& w, Graphics& g, double x);
void DrawSpinner3(EffectState& w, Graphics& g, double x);
void DrawSpinner4(EffectState& w, Graphics& g, double x);
void DrawSpinner5(EffectState& w, Graphics& g, double x);
void DrawSpinner6(EffectState& w, Graphics& g, double x);
void DrawWormHole(EffectState& w, Graphics& g, double x);
