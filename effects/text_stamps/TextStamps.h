#pragma once
// The text stamps: effects that draw the brand word and the product words as
// vector text shapes, scaled, turned and shadowed, and the scanning arc.
#include "platform/Graphics.h"
#include "state/EffectState.h"

// Centre spinners.
void DrawQuorvax(EffectState& w, Graphics& g, double x);
void DrawLMR_Spinner(EffectState& w, Graphics& g, double x);
void DrawScanning(EffectState& w, Graphics& g, double x);

// Lissajous text.
void DrawQuorvax2(EffectState& w, Graphics& g, double x);
void DrawQuorvax3(EffectState& w, Graphics& g, double x);
void DrawQuorvax4(EffectState& w, Graphics& g, double x);

// Archimedes text spirals.
void DrawQuorvax8(EffectState& w, Graphics& g, double x);
void DrawLMR(EffectState& w, Graphics& g, double x);
void DrawLMR2(EffectState& w, Graphics& g, double x);
void DrawLmr9(EffectState& w, Graphics& g, double x);

// Scattered text stamps.
void DrawQuorvax9(EffectState& w, Graphics& g, double x);
void DrawLMR4(EffectState& w, Graphics& g, double x);
void DrawLMR5(EffectState& w, Graphics& g, double x);

// Burst text spirals.
void DrawQuorvax5(EffectState& w, Graphics& g, double x);
void DrawQuorvax6(EffectState& w, Graphics& g, double x);
void DrawLMR3(EffectState& w, Graphics& g, double x);
void DrawQuorvaxGiltz(EffectState& w, Graphics& g, double x);
void DrawQuorvaxSignal(EffectState& w, Graphics& g, double x);
void DrawQuorvaxDiamond(EffectState& w, Graphics& g, double x);
void DrawQuorvax12(EffectState& w, Graphics& g, double x);

// Text sweeps.
void DrawQuorvax7(EffectState& w, Graphics& g, double x);
void DrawQuorvax11(EffectState& w, Graphics& g, double x);
void DrawQuorvaxWorm(EffectState& w, Graphics& g, double x);
void DrawQuorvaxSnake(EffectState& w, Graphics& g, double x);

// Text curves.
void DrawLMR6(EffectState& w, Graphics& g, double x);
void DrawLMR7(EffectState& w, Graphics& g, double x);
void DrawLMR8(EffectState& w, Graphics& g, double x);
void DrawLmr10(EffectState& w, Graphics& g, double x);
