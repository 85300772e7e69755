#pragma once
// The spoke fields whose dots stand still from frame to frame (or move only
// with the frame value): ray fields on the spoke angle and on eight and
// golden directions, spoke wheels, and the four-dot and two-dot plasma
// frames. Only their colours run with `angle1`.
#include "platform/Graphics.h"
#include "state/EffectState.h"

// Ray fields on the spoke angle.
void DrawIllusion7(EffectState& w, Graphics& g, double x);
void DrawStarfish(EffectState& w, Graphics& g, double x);
void DrawDistantGalaxy_01(EffectState& w, Graphics& g, double x);
void DrawStarfish_02(EffectState& w, Graphics& g, double x);
void DrawStarfish_03(EffectState& w, Graphics& g, double x);
void DrawBrushWheel(EffectState& w, Graphics& g, double x);
void DrawOortCloud(EffectState& w, Graphics& g, double x);
void DrawTimeCompass(EffectState& w, Graphics& g, double x);
void DrawSpool(EffectState& w, Graphics& g, double x);
void DrawChristmasTreeLights(EffectState& w, Graphics& g, double x);
void DrawSpikeShell(EffectState& w, Graphics& g, double x);
void DrawTimeTunnel(EffectState& w, Graphics& g, double x);
void DrawPalmTree(EffectState& w, Graphics& g, double x);

// Ray fields on eight and golden directions.
void DrawCelestialButterfly(EffectState& w, Graphics& g, double x);
void DrawCelestialButterfly2(EffectState& w, Graphics& g, double x);
void DrawCelestialButterfly3(EffectState& w, Graphics& g, double x);
void DrawTheClaw(EffectState& w, Graphics& g, double x);
void DrawCelestialBloom(EffectState& w, Graphics& g, double x);
void DrawSpiralBlade(EffectState& w, Graphics& g, double x);
void DrawSpiralBlade2(EffectState& w, Graphics& g, double x);
void DrawWaterFlow(EffectState& w, Graphics& g, double x);

// Spoke wheels, rows and tangent circles.
void DrawSpiralWheel(EffectState& w, Graphics& g, double x);
void DrawMachine(EffectState& w, Graphics& g, double x);
void DrawWormhole3(EffectState& w, Graphics& g, double x);
void DrawWormhole4(EffectState& w, Graphics& g, double x);

// Four-dot plasma frames.
void DrawPlasma(EffectState& w, Graphics& g, double x);
void DrawReversePlasma(EffectState& w, Graphics& g, double x);
void DrawPlasma2(EffectState& w, Graphics& g, double x);

// Fields on a radius that is never truncated: the two-dot plasma frames and
// Spinning Blades.
void DrawCelestialPetals(EffectState& w, Graphics& g, double x);
void DrawPlasma3(EffectState& w, Graphics& g, double x);
void DrawPlasma4(EffectState& w, Graphics& g, double x);
void DrawPlasma5(EffectState& w, Graphics& g, double x);
void DrawPlasma6(EffectState& w, Graphics& g, double x);
void DrawPulsatingPlasma(EffectState& w, Graphics& g, double x);
void DrawPulsatingPlasma2(EffectState& w, Graphics& g, double x);
void DrawPulsatingPlasma3(EffectState& w, Graphics& g, double x);
void DrawSpinningBlades(EffectState& w, Graphics& g, double x);
