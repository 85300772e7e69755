#pragma once
// The 3.4-step ray fields: radial dot fields whose dots combine the radius
// and the wobble through functions of the spoke angle other than the plain
// turn, and the members that bend the fan into other figures.
#include "platform/Graphics.h"
#include "state/EffectState.h"

// Spokes 0 to 384 with a colour per dot, and the short fans with a colour per spoke.
void DrawSpaceCannon(EffectState& w, Graphics& g, double x);
void DrawWormhole2(EffectState& w, Graphics& g, double x);
void DrawOctoPixel(EffectState& w, Graphics& g, double x);
void DrawAlphaSpider(EffectState& w, Graphics& g, double x);
void DrawSpinner7(EffectState& w, Graphics& g, double x);
void DrawSpinner8(EffectState& w, Graphics& g, double x);
void DrawSpinner9(EffectState& w, Graphics& g, double x);

// 128 spokes, the wobble carried by Sqrt(u) or by (Cos(u), Sin(u)).
void DrawSpaceCannon2(EffectState& w, Graphics& g, double x);
void DrawSpaceCannon3(EffectState& w, Graphics& g, double x);
void DrawCosmicAtom_01(EffectState& w, Graphics& g, double x);
void DrawCosmicAtom_02(EffectState& w, Graphics& g, double x);
void DrawCosmicAtom_03(EffectState& w, Graphics& g, double x);
void DrawCosmicAtom_04(EffectState& w, Graphics& g, double x);
void DrawCosmicAtom_05(EffectState& w, Graphics& g, double x);

// 128 spokes bent into other figures.
void DrawChopper(EffectState& w, Graphics& g, double x);
void DrawSpaceTower_01(EffectState& w, Graphics& g, double x);
void DrawSweepers(EffectState& w, Graphics& g, double x);
